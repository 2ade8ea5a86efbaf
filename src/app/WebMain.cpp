// The browser version's entry point: the game on the page's canvas, its frames run by the browser.
#if TAVO_WEB_PROBES
#include "app/WebProbes.h"
#endif
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "flow/GameScene.h"
#include "music/ClipSynth.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebBackend.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

extern "C" {
int tavo_save_here();
char* tavo_save_unreadable();
void tavo_save_store();
}

namespace {
// The page's folder for the save and preferences, kept in IndexedDB (pre.js mounts and reads it).
constexpr const char* kSaveDir = "/save";

struct Game {
    WebAudio audio{[](const std::string& name) { return ClipSynth::Make(name); }, ClipSynth::kRate};
    WebBackend backend;
    Scene scene;
    std::unique_ptr<Application> app;
};
Game* gGame = nullptr;

void Frame() {
    gGame->app->Step();
}
} // namespace

int main() {
#if TAVO_WEB_PROBES
    if (WebProbes::WriteAskedReport()) return 0;
#endif
    Storage::SetDataDir(kSaveDir);
    char* why = tavo_save_unreadable();
    const std::string unreadable = why ? why : "";
    std::free(why);
    const bool locked = tavo_save_here() != 0;
    const bool savesHere = locked && unreadable.empty();
    if (savesHere)
        Storage::SetWrittenHook([](const std::string&) { tavo_save_store(); });
    else if (!locked)
        Log::Warning("The game is open in another tab: progress made here is not saved");

    gGame = new Game();
    Audio::Install(&gGame->audio);
    if (!gGame->backend.Ok()) return 1;
    GameOptions options;
    options.dataDir = Storage::DataDir();
    options.startupScreen = true;
    options.savedElsewhere = !locked;
    options.folderUnreadable = unreadable;
    BuildGame(gGame->scene, options);
#if TAVO_WEB_PROBES
    WebProbes::Attach(gGame->scene);
#endif
    gGame->app = std::make_unique<Application>(gGame->scene, gGame->backend);
    // The browser calls each frame when it draws (requestAnimationFrame); main returns and the page lives on.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
