// The game's entry point: reads the command line, picks the backend and runs the frame loop.
#include "app/AlreadyRunning.h"
#include "app/CommandLine.h"
#include "app/ScriptedPlay.h"
#include "app/WindowPrefs.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/InputScript.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/UserDataFolder.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace {
constexpr const char* kVersion = TAVO_VERSION;

bool Screenshot(Scene& scene, int w, int h, const std::string& path) {
    OffscreenCanvas canvas(w, h);
    canvas.Draw(scene);
    return canvas.SavePng(path);
}

// Connects the script to the game and the backend, after checking every line of it.
bool PrepareScript(InputScript& script, ScriptedPlay& play, Scene& scene, HeadlessBackend& backend,
                   const CommandLine& cl) {
    play.Install(script);
    script.screenWidth = cl.windowWidth;
    script.screenHeight = cl.windowHeight;
    script.screenshot = [&scene, &cl](const std::string& path) {
        return Screenshot(scene, cl.windowWidth, cl.windowHeight, path);
    };
    script.focusChanged = [&backend](bool lost) { backend.QueuePause(lost); };
    script.keyQuits = [](KeyCode key) { return ScriptedPlay::KeyQuits(key); };
    if (int problems = script.Check()) {
        std::fprintf(stderr, "tavo: the script \"%s\" has %d bad line%s (listed above); nothing was played\n",
                     script.Name().c_str(), problems, problems == 1 ? "" : "s");
        return false;
    }
    backend.inputSource = [&script](InputFrame& frame) { return script.Next(frame); };
    // Without --frames the run lasts as long as the script.
    backend.quitWhenSourceEnds = cl.frames < 0;
    return true;
}

// Runs frames until the limit or until the game or the platform quits, then draws the screenshot asked for.
int Run(Scene& scene, IBackend& backend, const CommandLine& cl, int w, int h, bool headless) {
    Application app(scene, backend);
    for (int64_t i = 0; cl.frames < 0 || i < cl.frames; ++i) {
        if (!app.Step()) break;
        if (headless && Display::Headless().QuitRequested()) break;
    }
    bool saved = cl.screenshot.empty() || Screenshot(scene, w, h, cl.screenshot);
    app.Shutdown();
    return saved ? 0 : 1;
}
} // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!cl.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "tavo: %s\n", error.c_str());
        return 2;
    }
    if (cl.help) {
        std::printf("tavo %s: a path-drawing puzzle game\n\n%s", kVersion, CommandLine::HelpText());
        return 0;
    }
    if (cl.version) {
        std::printf("%s\n", kVersion);
        return 0;
    }
    DrawListBuilder::SetCheckMarks(cl.checkMarks);

    // With no folder to be had ("") the game plays without saving and says so on screen.
    const std::string dataDir = cl.game.dataDir.empty() ? UserDataFolder::Find() : cl.game.dataDir;
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ec);
    if (!dataDir.empty() && (ec || !std::filesystem::is_directory(dataDir))) {
        std::fprintf(stderr, "tavo: cannot use the data folder \"%s\"%s%s\n", dataDir.c_str(), ec ? ": " : "",
                     ec ? ec.message().c_str() : "");
        return 2;
    }
    Storage::SetDataDir(dataDir);
    cl.game.dataDir = Storage::DataDir();
    // One running game per data folder: a second one would write over the first one's save. This copy
    // stops before it writes anything there or reads the save, so no progress can be made and then lost.
    if (Storage::LockDataDir() == Storage::LockResult::HeldElsewhere) {
        AlreadyRunning::Tell(AlreadyRunning::Language(cl.game.language), !cl.headless);
        return 1;
    }

    std::optional<InputScript> script;
    if (!cl.script.empty()) {
        std::string why;
        script = InputScript::Open(cl.script, why);
        if (!script) {
            std::fprintf(stderr, "tavo: cannot read the script \"%s\": %s\n", cl.script.c_str(), why.c_str());
            return 2;
        }
    }

    // Players always meet the start-up screen; headless runs only when TAVO_STARTUP_SCREEN is set
    // (screenshots).
    cl.game.startupScreen = !cl.headless || std::getenv("TAVO_STARTUP_SCREEN") != nullptr;
    int result = 0;
    if (cl.headless) {
        Display::Headless().SetResolution(cl.windowWidth, cl.windowHeight, cl.fullScreen.value_or(false));
        if (cl.mute) Audio::Get().SetMuted(true);
        HeadlessBackend backend;
        // The size a checking run builds its lists at (--check-marks).
        backend.listWidth = cl.windowWidth;
        backend.listHeight = cl.windowHeight;
        // Collects the log from the start, for the script's expectations.
        std::optional<ScriptedPlay> play;
        if (script) play.emplace();
        Scene scene;
        BuildGame(scene, cl.game);
        if (script && !PrepareScript(*script, *play, scene, backend, cl)) return 1;
        result = Run(scene, backend, cl, cl.windowWidth, cl.windowHeight, true);
        if (script && script->Failed()) {
            std::fprintf(stderr, "tavo: the script stopped: %s\n", script->Failure().c_str());
            result = 1;
        } else if (script && cl.frames < 0 && !script->Finished()) {
            // Lines after the game's end were never played: their checks must not pass unseen.
            std::fprintf(
                stderr,
                "tavo: the game ended after %lld frames, at line %d of the script; the rest was not played\n",
                static_cast<long long>(script->FramesPlayed()), script->GetLine());
            result = 1;
        }
    } else {
        SdlAudio audio;
        Audio::Install(&audio);
        if (cl.mute) audio.SetMuted(true);
        WindowPlacement placement = WindowPrefs::Load();
        if (cl.windowSizeGiven) {
            placement.width = cl.windowWidth;
            placement.height = cl.windowHeight;
        }
        if (cl.fullScreen) placement.fullScreen = *cl.fullScreen;
        SdlBackend backend(placement);
        if (!backend.Ok()) {
            Audio::Install(nullptr);
            std::fprintf(stderr, "tavo: cannot open the game's window (see above)\n");
            return 1;
        }
        {
            Scene scene;
            BuildGame(scene, cl.game);
            result = Run(scene, backend, cl, backend.Width(), backend.Height(), false);
        }
        WindowPrefs::Save(backend.Placement());
        Audio::Install(nullptr);
    }
    SDL_Quit();
    return result;
}
