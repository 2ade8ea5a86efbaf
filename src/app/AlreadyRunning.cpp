// The message of a copy of the game that finds its data folder in use.
#include "app/AlreadyRunning.h"

#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "engine/TextLines.h"

#include <SDL.h>

#include <string_view>

namespace AlreadyRunning {
std::string Language(const std::string& asked) {
    if (Localization::IsKnown(asked)) return asked;
    // Reading through the preference store could write it back (it rewrites a damaged file), so the
    // language's line is looked up in the text. No language name holds a character the store escapes.
    std::string text, error;
    if (!Storage::ReadFile(Storage::PathOf(Prefs::kFileName), text, error, size_t(1) << 20))
        return Localization::kEnglish;
    const std::string start = std::string("str\t") + Localization::kPrefKey + "\t";
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line))
        if (line.substr(0, start.size()) == start && Localization::IsKnown(line.substr(start.size())))
            return std::string(line.substr(start.size()));
    return Localization::kEnglish;
}

void Tell(const std::string& language, bool withWindow) {
    const Localization::Params folder{{"FOLDER", Storage::DataDir()}};
    Log::Error("The game is already running with the data folder " + Storage::DataDir() +
               "; close that copy first. This copy does not start.");
    // A player who started the game from a launcher sees no log.
    if (!withWindow) return;
    const std::string title = Localization::GetTranslation("running_elsewhere_title", language);
    const std::string message =
        Localization::Format(Localization::GetTranslation("running_elsewhere", language), folder);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr);
}
} // namespace AlreadyRunning
