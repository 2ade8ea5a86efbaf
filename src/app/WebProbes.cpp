// The browser tests' questions: the state as the scripts name it, the level in play, grid positions and
// the solution on the canvas, the progress held, the save notice shown; and the daily sets of any date.
#include "app/WebProbes.h"

#include "app/ScriptedPlay.h"
#include "engine/Display.h"
#include "engine/Localization.h"
#include "engine/Scene.h"
#include "flow/SaveNotice.h"
#include "flow/StateGame.h"
#include "generation/GenerationReport.h"
#include "platform/web/WebCanvas.h"
#include "progress/SaveData.h"
#include "ui/UIText.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {
Scene* gScene = nullptr;
// The texts with a box drawn since the tests last asked: "width\tbox\tpixels\tasked\ttext" lines.
std::string gTextsDrawn;

float CanvasHeight() {
    return float(Display::Get().Height());
}

EM_JS(char*, AskedDailyDates, (), {
    const dates = new URLSearchParams(location.search).get('daily');
    return dates ? allocateUTF8(dates) : 0;
});

EM_JS(void, LeaveReport, (const char* text), { Module['report'] = UTF8ToString(text); });
} // namespace

bool WebProbes::WriteAskedReport() {
    char* asked = AskedDailyDates();
    if (!asked) return false;
    const std::string dates = asked;
    std::free(asked);
    std::string report;
    for (size_t start = 0; start <= dates.size();) {
        const size_t end = std::min(dates.find(',', start), dates.size());
        const std::string text = dates.substr(start, end - start);
        start = end + 1;
        const std::optional<LocalDate> date = LocalDate::Parse(text);
        if (!date) {
            report += "# not a date: " + text + "\n";
            continue;
        }
        for (bool landscape : {false, true}) report += GenerationReport::Daily(*date, landscape);
    }
    LeaveReport(report.c_str());
    return true;
}

void WebProbes::Attach(Scene& scene) {
    gScene = &scene;
    WebCanvas::textDrawn = [](const DrawText& text, int pixels, float width) {
        if (text.boxWidth <= 0) return;
        char numbers[80];
        std::snprintf(numbers, sizeof numbers, "%.1f\t%.1f\t%d\t%.1f\t", double(width), double(text.boxWidth),
                      pixels, double(text.pixels));
        std::string line = text.text;
        for (char& c : line)
            if (c == '\n' || c == '\t') c = ' ';
        gTextsDrawn += numbers + line + "\n";
    };
}

// Positions are in canvas pixels from the top left.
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

// A grid position (column, row from the top) as "x,y".
EMSCRIPTEN_KEEPALIVE const char* tavo_web_grid_point(float column, float row) {
    static char text[48];
    const Vector2 p = ScriptedPlay::GridToScreen({column, row});
    std::snprintf(text, sizeof text, "%.1f,%.1f", p.x, CanvasHeight() - p.y);
    return text;
}

// The solution of the level in play as "x,y x,y;x,y ...", one path after another, or why there is none.
EMSCRIPTEN_KEEPALIVE const char* tavo_web_solution() {
    static std::string text;
    std::vector<std::vector<Vector2>> paths;
    text = ScriptedPlay::SolutionOnScreen(paths);
    if (!text.empty()) return text.c_str();
    for (const auto& path : paths) {
        if (!text.empty()) text += ";";
        for (size_t i = 0; i < path.size(); ++i) {
            char point[48];
            std::snprintf(point, sizeof point, "%s%.1f,%.1f", i ? " " : "", path[i].x,
                          CanvasHeight() - path[i].y);
            text += point;
        }
    }
    return text.c_str();
}

// Whether the save data holds that campaign level (both from 0) as complete: 1 or 0.
EMSCRIPTEN_KEEPALIVE int tavo_web_level_complete(int stage, int level) {
    return SaveData::Exists() && SaveData::Instance()->IsLevelComplete(stage, level) ? 1 : 0;
}

// Gives the interface text shown reading `shown` this text instead: 1 when there was one.
EMSCRIPTEN_KEEPALIVE int tavo_web_replace_text(const char* shown, const char* text) {
    if (gScene)
        for (UIText* label : gScene->FindObjectsOfType<UIText>())
            if (label->Text() == shown) {
                label->SetText(text);
                return 1;
            }
    return 0;
}

// Plays on in that language (a name as the language screen's: "German", "Russian", "Portuguese").
EMSCRIPTEN_KEEPALIVE int tavo_web_set_language(const char* name) {
    return Localization::SetCurrentLanguage(name) ? 1 : 0;
}

// The texts with a box drawn since the last call, as "width\tbox\tpixels\tasked\ttext" lines, in pixels.
EMSCRIPTEN_KEEPALIVE const char* tavo_web_texts_drawn() {
    static std::string taken;
    taken = std::move(gTextsDrawn);
    gTextsDrawn.clear();
    return taken.c_str();
}

// The term of the save notice on screen, or "" while none shows.
EMSCRIPTEN_KEEPALIVE const char* tavo_web_notice() {
    static std::string term;
    term.clear();
    if (gScene)
        for (const SaveNotice* notice : gScene->FindObjectsOfType<SaveNotice>())
            if (notice->IsShown() && notice->Text()) term = notice->Text()->Term();
    return term.c_str();
}
}
