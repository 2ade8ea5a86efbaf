// Every text of every language fits the widget that shows it, measured with the fonts the game draws
// with: the localized buttons and labels the screens hold, and the texts screens set as they change.
#include "engine/Camera.h"
#include "engine/Localization.h"
#include "engine/Text.h"
#include "flow/GameFixture.h"
#include "flow/PauseViewNEW.h"
#include "flow/StatePause.h"
#include "flow/StateStageSelect.h"
#include "platform/sdl/TextRenderer2D.h"
#include "render/PaletteFile.h"
#include "ui/RewardMessage.h"
#include "ui/ScreenSpace.h"
#include "ui/TextButton.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <algorithm>
#include <cmath>
#include <regex>

namespace {
using Stage_ = StateGame::GameStage;

// How much of a widget's width a text may take: buttons keep a margin inside their backing, free
// labels a margin from the screen's edges.
constexpr float BUTTON_ROOM = 0.9f;
constexpr float SCREEN_ROOM = 0.96f;

struct Shown {
    std::string term;
    Localization::Params params;
};

struct TextOverflow : GameFixture, ::testing::WithParamInterface<std::pair<int, int>> {
    TextRenderer2D fonts{nullptr};
    int checked = 0;

    // Every language's text of each term, at the label's glyph height, within room pixels.
    void ExpectFits(const std::string& widget, float room, float pixels, const std::vector<Shown>& texts) {
        ASSERT_GT(room, 0) << widget;
        for (const Localization::Language& language : Localization::Languages()) {
            fonts.SetLanguage(language.name);
            for (const Shown& s : texts) {
                const std::string text =
                    Localization::Format(Localization::GetTranslation(s.term, language.name), s.params);
                int w = 0, h = 0;
                ASSERT_TRUE(fonts.Measure(text, int(std::lround(pixels)), w, h)) << text;
                ++checked;
                EXPECT_LE(float(w), room)
                    << widget << " in " << language.name << ": \"" << text << "\" is " << w << " px wide at "
                    << pixels << " px, room " << room << " px (" << screenWidth << "x" << screenHeight << ")";
            }
        }
    }
    // A screen-space label centred on its position: room to the nearer screen edge, on both sides.
    float LabelRoom(const TextLabel* label) const {
        const float x = label->screenPosition.x;
        return 2 * std::min(x, float(screenWidth) - x) * SCREEN_ROOM;
    }
    // Every text shown now that is a term's English text (its parameters read back from it), checked in
    // every language in the widget it sits in: a button's backing, or the screen around a free label.
    void ExpectShownTextsFit() {
        Camera* camera = ScreenSpace::GameCamera();
        ASSERT_NE(camera, nullptr);
        const float pixelsPerUnit = float(camera->pixelHeight()) / (2 * camera->orthographicSize);
        for (TextLabel* label : TextLabel::All()) {
            if (&label->scene() != &h->scene || !label->isActiveAndEnabled() || !label->visible ||
                label->text.empty() || label->alpha * label->color.a <= 0)
                continue;
            const std::string name = label->gameObject()->name;
            for (const Shown& shown : TermsOf(label->text)) {
                if (TextButton* button = label->gameObject()->GetComponent<TextButton>()) {
                    ExpectFits(name, button->Size().x * BUTTON_ROOM, label->height, {shown});
                } else if (label->screenSpace) {
                    ExpectFits(name, LabelRoom(label), label->height, {shown});
                } else if (UIText* text = label->gameObject()->GetComponent<UIText>()) {
                    // An interface text: its rectangle, in world units on the board, is its widget.
                    const float width =
                        text->rectTransform()->size().x * std::fabs(label->transform().lossyScale().x);
                    ExpectFits(name, width * pixelsPerUnit, label->height * pixelsPerUnit, {shown});
                }
            }
        }
    }
    // The terms whose English text, with its {NAME}s filled in, reads `text`.
    static std::vector<Shown> TermsOf(const std::string& text) {
        std::vector<Shown> found;
        for (const auto& [term, english] : Localization::Table(Localization::ENGLISH)) {
            const std::vector<std::string> names = Localization::ParameterNames(english);
            std::string pattern;
            for (size_t i = 0; i < english.size(); ++i) {
                if (english[i] == '{') {
                    const size_t end = english.find('}', i);
                    if (end != std::string::npos &&
                        std::find(names.begin(), names.end(), english.substr(i + 1, end - i - 1)) !=
                            names.end()) {
                        pattern += "(.*?)";
                        i = end;
                        continue;
                    }
                }
                if (std::string("\\^$.|?*+()[]{}").find(english[i]) != std::string::npos) pattern += '\\';
                pattern += english[i];
            }
            std::smatch m;
            if (!std::regex_match(text, m, std::regex(pattern))) continue;
            Shown shown{term, {}};
            // Placeholders in order of appearance; a repeated one repeats its value.
            size_t group = 1;
            for (size_t i = 0; i < english.size() && group < m.size(); ++i)
                if (english[i] == '{') {
                    const size_t end = english.find('}', i);
                    const std::string name = english.substr(i + 1, end - i - 1);
                    if (std::find(names.begin(), names.end(), name) == names.end()) continue;
                    shown.params[name] = m[group++].str();
                    i = end;
                }
            found.push_back(shown);
        }
        return found;
    }
    // A first start on a fresh data folder, whatever the screen before it left.
    void Start(const std::string& level, const std::function<void()>& before = {}) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string campaign;
        for (char id : {'A', 'W'}) {
            campaign += std::string("stage ") + id + " reward 1 unlock 0\n";
            for (int l = 0; l < 25; ++l) campaign += "level 3x3 difficulty 1.00\n. . .\nA a A\n. . .\n\n";
        }
        GameOptions o;
        o.campaignFile = WriteCampaign(campaign);
        o.level = level;
        Build(o, before);
    }
};

TEST_P(TextOverflow, PauseTextsFitTheirButtonsAndTheScreen) {
    {
        const auto [w, hgt] = GetParam();
        screenWidth = w;
        screenHeight = hgt;
        Start("A:4");
        ASSERT_TRUE(RunUntilStage(Stage_::WithinLevel));
        ASSERT_TRUE(RunUntil([] { return PauseViewNEW::Instance()->IsShown(); }, 10));
        PressKey(KeyCode::Escape);
        h->Frames(1);
        ASSERT_TRUE(gsm->IsPaused()) << Stack();
        ExpectShownTextsFit();
        // The other text of the sound button, and the title of a random run.
        StatePause* pause = StatePause::Instance();
        ExpectFits("sound button", pause->mute_button()->Size().x * BUTTON_ROOM,
                   pause->mute_button()->label()->height, {{"_sound_off", {}}});
        ExpectFits("pause title", LabelRoom(pause->title()), pause->title()->height, {{"_random_level", {}}});
        h.reset();
    }
    // Heading, resume, levels and sound, and the two extra texts, in twelve languages.
    EXPECT_GE(checked, 6 * 12);
}

TEST_P(TextOverflow, SetChooserTextsFitTheirButtonsAndTheScreen) {
    {
        const auto [w, hgt] = GetParam();
        screenWidth = w;
        screenHeight = hgt;
        Start("", [&] {
            prefs()->SetLevelComplete(0, 4);
            for (int l = 0; l < 25; ++l) prefs()->SetLevelComplete(1, l);
        });
        StateStageSelect* sets = StateStageSelect::Instance();
        ASSERT_TRUE(RunUntil(
            [&] {
                return sets->InState() && !sets->InMenu() && sets->stage_buttons().size() == 2 &&
                       sets->stage_buttons()[1]->isActiveAndEnabled() &&
                       sets->stage_buttons()[1]->label()->visible &&
                       sets->stage_buttons()[1]->label()->alpha > 0.5f;
            },
            120))
            << Stack();
        const int before = checked;
        ExpectShownTextsFit();
        // The title, the tryte caption, the done set and the random caption.
        EXPECT_GE(checked - before, 4 * 12);
        // The same list as the interim main menu, with its quit hint.
        h->Frames(5);
        PressKey(KeyCode::Escape);
        ASSERT_TRUE(RunUntil([&] { return StateStageSelect::Instance()->InMenu(); }, 120)) << Stack();
        h->Frames(2);
        ExpectShownTextsFit();
        h.reset();
    }
}

TEST_P(TextOverflow, RewardLinesFitTheScreenWithTheirLongestValues) {
    std::vector<std::string> palettes;
    {
        Log::Capture quiet;
        for (const TavoPalette& p : PaletteFile::Load(PaletteFile::DefaultPath()))
            palettes.push_back(p._name);
    }
    {
        const auto [w, hgt] = GetParam();
        screenWidth = w;
        screenHeight = hgt;
        const float room = float(w) * SCREEN_ROOM;
        const float pixels =
            std::min(float(hgt), float(w) * ScreenSpace::MAX_TEXT_ASPECT) * RewardMessage::TEXT_HEIGHT;
        std::vector<Shown> lines = {{"_reward_daily_open", {}},
                                    {"_reward_palettes_open", {}},
                                    {"_reward_new_set", {{"SETS_UNLOCKED", "W"}}},
                                    {"_reward_new_sets", {{"SETS_UNLOCKED", "W X Y"}}}};
        ExpectFits("reward line", room, pixels, lines);
        // The palette line carries the palette's name in the same language.
        for (const Localization::Language& language : Localization::Languages())
            for (const std::string& palette : palettes) {
                fonts.SetLanguage(language.name);
                const std::string text = Localization::Format(
                    Localization::GetTranslation("_reward_palette", language.name),
                    {{"PALETTE_NAME", Localization::GetTranslation(palette, language.name)}});
                int tw = 0, th = 0;
                ASSERT_TRUE(fonts.Measure(text, int(std::lround(pixels)), tw, th));
                EXPECT_LE(float(tw), room) << language.name << ": " << text;
            }
    }
}
// A 9:16 phone, a taller one and a small screen.
INSTANTIATE_TEST_SUITE_P(Screens, TextOverflow,
                         ::testing::Values(std::pair{540, 960}, std::pair{540, 1170}, std::pair{360, 640}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });
} // namespace
