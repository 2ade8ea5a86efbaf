// The browser version's entry point: the game on the page's canvas, its frames run by the browser, and the
// few questions the page's tests ask of it.
#include "app/ScriptedPlay.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "flow/GameScene.h"
#include "flow/StateGame.h"
#include "music/ClipSynth.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebBackend.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

extern "C" {
int tavo_save_here();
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

// For the page's tests: the state as the scripts name it, the level in play, grid positions on the canvas,
// and the solution of the level in play as "x,y x,y;x,y ..." in canvas pixels from the top left, one path
// after another.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* tavo_web_state() {
    static std::string state;
    state = ScriptedPlay::CurrentState();
    return state.c_str();
}

// The level in play's name ("A 02"), or "" outside level play.
EMSCRIPTEN_KEEPALIVE const char* tavo_web_level() {
    static std::string name;
    name = StateGame::Exists() && ScriptedPlay::InState("Game") ? StateGame::Instance()->GetLevelName() : "";
    return name.c_str();
}

// A grid position (column, row from the top) in canvas pixels from the top left, as "x,y".
EMSCRIPTEN_KEEPALIVE const char* tavo_web_grid_point(float column, float row) {
    static char text[48];
    const Vector2 p = ScriptedPlay::GridToScreen({column, row});
    std::snprintf(text, sizeof text, "%.1f,%.1f", p.x, float(gGame ? gGame->backend.Height() : 0) - p.y);
    return text;
}

EMSCRIPTEN_KEEPALIVE const char* tavo_web_solution() {
    static std::string text;
    std::vector<std::vector<Vector2>> paths;
    text = ScriptedPlay::SolutionOnScreen(paths);
    if (!text.empty()) return text.c_str();
    const float height = float(gGame ? gGame->backend.Height() : 0);
    for (const auto& path : paths) {
        if (!text.empty()) text += ";";
        for (size_t i = 0; i < path.size(); ++i) {
            char point[48];
            std::snprintf(point, sizeof point, "%s%.1f,%.1f", i ? " " : "", path[i].x, height - path[i].y);
            text += point;
        }
    }
    return text.c_str();
}
}

int main() {
    Storage::SetDataDir(kSaveDir);
    const bool savesHere = tavo_save_here() != 0;
    if (savesHere)
        Storage::SetWrittenHook([](const std::string&) { tavo_save_store(); });
    else
        Log::Warning("The game is open in another tab: progress made here is not saved");

    gGame = new Game();
    Audio::Install(&gGame->audio);
    if (!gGame->backend.Ok()) return 1;
    GameOptions options;
    options.dataDir = Storage::DataDir();
    options.startupScreen = true;
    options.savedElsewhere = !savesHere;
    BuildGame(gGame->scene, options);
    gGame->app = std::make_unique<Application>(gGame->scene, gGame->backend);
    // The browser calls each frame when it draws (requestAnimationFrame); main returns and the page lives on.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
