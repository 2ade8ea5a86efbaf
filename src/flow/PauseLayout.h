// Where the pause screen puts what: the corner button and the panel's column, in panel units and terms.
#pragma once
#include "engine/Maths.h"

// The pause lives on a screen canvas (720 reference units tall), not on the board's grid: it covers
// a level of any size. Its pieces are laid out in panel units, each UNIT reference units wide (fewer
// on a very narrow screen, so the column keeps MIN_COLUMN units across), so the hexagons, outlines
// and texts keep the proportions of the menu screens.
namespace PauseLayout {
constexpr float kUnit = 80;
constexpr float kMinColumn = 4.6f;

struct Item {
    const char* name;
    Vector2 at;  // centre, in panel units from the screen's centre (y up)
    float width; // hexagon width (CellButtonMesh::width), or the text's width
    const char* term;
};
constexpr float kFont = 0.3f;
constexpr float kHeight = 0.85f;
constexpr Item kHeading{"Heading", {0, 2.9f}, 3.8f, "_paused"};
constexpr float kHeadingFont = 0.45f;
constexpr Item kTitle{"Title", {0, 2.15f}, 3.8f, ""};
constexpr Item kResume{"Resume", {0, 1.0f}, 2.6f, "_resume"};
// The level's own tools: the board cleared (undoably), and a hint.
constexpr Item kRestart{"Restart", {0, 0.0f}, 2.6f, "tools_restart"};
constexpr Item kHint{"Hint", {0, -1.0f}, 2.6f, "tools_hint"};
// Back to the level list; a random run has none and goes back to the set list.
constexpr Item kLevels{"Levels", {0, -2.0f}, 2.6f, "_levels"};
constexpr const char* kSetsTerm = "pause_sets";
constexpr Item kSound{"Sound", {0, -3.0f}, 2.6f, "_sound_on"};
constexpr const char* kSoundOffTerm = "_sound_off";
// The sound button's speaker, inside its left end; the label takes the rest of the button.
constexpr float kSpeakerSize = 0.5f;
// The speaker (MuteIconMesh): a wide box whose right half flares, a magnet and its cone.
constexpr float kSpeakerBoxWidth = 0.36f;
constexpr float kSpeakerBoxHeight = 0.2f;
constexpr float kSpeakerFlare = 0.36f;
constexpr float kSpeakerInset = 0.45f;
constexpr float kSpeakerRoom = 0.6f;
// The panel's backdrop: the background colour, the level faintly visible through it.
constexpr float kBackdropAlpha = 0.94f;

// The corner button: a small hexagon with a pause sign, CORNER_MARGIN panel units inside the top
// right corner of the safe area.
constexpr float kCornerWidth = 0.3f;
constexpr float kCornerHeight = 0.7f;
constexpr float kCornerMargin = 0.2f;
constexpr Vector2 kCornerBar{0.08f, 0.3f};
constexpr float kCornerBarGap = 0.16f;
// The undo button: the same hexagon left of the pause button, shown while there is something to undo.
constexpr float kUndoGap = 0.12f;
constexpr float kUndoRadius = 0.11f;
constexpr float kUndoThickness = 0.055f;
constexpr float kUndoHead = 0.075f;

// Sorting orders: the corner above the board, the menu screens and the safe-area borders (950), the
// panel above the corner.
constexpr int kCornerOrder = 960;
constexpr int kPanelOrder = 1000;
} // namespace PauseLayout
