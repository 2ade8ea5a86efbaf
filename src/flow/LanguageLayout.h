// Where the language screen puts what, on the 4 x 8 menu grid, and the order of the language buttons.
#pragma once
#include "engine/Maths.h"

namespace LanguageLayout {
constexpr Vector2 kTitle{1.5f, 0.1f};
constexpr const char* kTitleTerm = "language_title";
constexpr float kTitleFont = 0.34f;
// The scrolling list: its centre, size in cells, and one button per row step. It ends a quarter row above
// the confirm button, so a button fading out at its foot never touches that one.
constexpr Vector2 kListCentre{1.5f, 3.65f};
constexpr Vector2 kListSize{4, 5.4f};
constexpr float kRowStep = 0.95f;
constexpr float kButtonWidth = 2.4f;
constexpr float kFont = 0.27f;
constexpr Vector2 kConfirm{1.5f, 7.05f};
constexpr const char* kConfirmTerm = "language_confirm";
constexpr float kConfirmWidth = 1.6f;
// The buttons' languages, as the localization facility names them; each button shows the language's own
// name (the term "_language_name" in that language).
constexpr const char* kLanguages[] = {"English",
                                      "Chinese (Simplified)",
                                      "Chinese (Traditional)",
                                      "Dutch",
                                      "French",
                                      "German",
                                      "Italian",
                                      "Japanese",
                                      "Korean",
                                      "PortugueseBrazil",
                                      "Russian",
                                      "Spanish"};
} // namespace LanguageLayout
