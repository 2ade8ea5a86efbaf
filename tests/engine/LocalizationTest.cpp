// Localization: fallbacks, parameters, the language-changed event, keeping the language, localized labels.
#include "engine/Localization.h"
#include "engine/Display.h"
#include "engine/LocalizedText.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Text.h"
#include "ui/LocOffset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
// One temporary folder serves both as the data directory, where the prefs file lives, and as the
// folder of .po files. Only English, German and Japanese get a file, and the German and Japanese
// ones lack some terms, which is what the fallback tests build on.
struct LocalizationTest : ::testing::Test {
    std::string dir, defaultFolder;
    Log::Capture log;

    void SetUp() override {
        Log::SetEcho(false);
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/tavo-locale-XXXXXX";
        dir = mkdtemp(pattern);
        Storage::SetDataDir(dir);
        // The reload comes after the data directory is set, so that the prefs are taken from the
        // new, empty folder and not from an earlier one.
        Prefs::Reload();
        // The folder is noted before SetFolder replaces it, so TearDown can put it back for other
        // tests in the same process.
        defaultFolder = Localization::Folder();
        Write("en.po", "msgid \"_hello\"\nmsgstr \"Hello\"\n\nmsgid \"_only_en\"\nmsgstr \"English only\"\n\n"
                       "msgid \"_count\"\nmsgstr \"{N} of {TOTAL}\"\n");
        Write("de.po",
              "msgid \"_hello\"\nmsgstr \"Hallo\"\n\nmsgid \"_count\"\nmsgstr \"{N} von {TOTAL}\"\n");
        Write("ja.po", "msgid \"_hello\"\nmsgstr \"こんにちは\"\n");
        Localization::SetFolder(dir);
        Localization::SetCurrentLanguage("English");
        // Whatever the setup itself logged is dropped, because the tests count exact numbers of
        // messages.
        log.Clear();
    }
    void TearDown() override {
        // The language and the folder are static state shared by all tests, so both are put back.
        // The temporary folder is deleted only after nothing here needs it any more.
        Localization::SetCurrentLanguage("English");
        Localization::SetFolder(defaultFolder);
        Prefs::Reload();
        std::filesystem::remove_all(dir);
        Log::SetEcho(true);
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir + "/" + name) << text; }
};

TEST_F(LocalizationTest, MissingTermsFallBackToEnglishThenToTheTermAndAreLoggedOnce) {
    ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
    EXPECT_EQ(Localization::GetTranslation("_hello"), "Hallo");
    // Each term is asked for three times, yet the counts below expect one warning for each.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Localization::GetTranslation("_only_en"), "English only");
        EXPECT_EQ(Localization::GetTranslation("_nowhere"), "_nowhere");
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "No German text for the term \"_only_en\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No German text for the term \"_nowhere\""), 1);
    // Naming a language reads its table without making it the current one.
    EXPECT_EQ(Localization::GetTranslation("_hello", "Japanese"), "こんにちは");
    // A language without a file reads English, and says why once.
    EXPECT_EQ(Localization::GetTranslation("_hello", "Korean"), "Hello");
    // The setup writes no Korean file, so the lookup above has to report the failed read and take
    // the English text.
    EXPECT_EQ(log.Count(LogLevel::Error, "The texts of Korean could not be read"), 1);
}

TEST_F(LocalizationTest, ParametersAreFilledByName) {
    struct Case {
        const char* text;
        Localization::Params params;
        const char* expected;
    };
    // An empty value still counts as a value and leaves "Sure? ". In "{{A}}" only the inner "{A}"
    // is a placeholder, so the outer braces stay and the result is "{x}".
    const std::vector<Case> cases = {
        {"{N} of {TOTAL}", {{"N", "3"}, {"TOTAL", "25"}}, "3 of 25"},
        {"{N}{N}", {{"N", "ab"}}, "abab"},
        {"Sure? {CONFIRM_VALUE}", {{"CONFIRM_VALUE", ""}}, "Sure? "},
        // A value is not read again for placeholders.
        {"{A}", {{"A", "{B}"}, {"B", "no"}}, "{B}"},
        // No value, or not a placeholder: left as written.
        {"{MISSING} {lower} {} {A", {{"A", "x"}}, "{MISSING} {lower} {} {A"},
        {"{{A}}", {{"A", "x"}}, "{x}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Localization::Format(c.text, c.params), c.expected);
    }
    // Names come in order of first appearance and once each: the second {B} adds nothing, and the
    // lower-case {x} is no parameter.
    EXPECT_EQ(Localization::ParameterNames("{B} {A} {B} {x} {A_1}"),
              (std::vector<std::string>{"B", "A", "A_1"}));
    Localization::SetCurrentLanguage("German");
    EXPECT_EQ(Localization::GetTranslation("_count", {{"N", "3"}, {"TOTAL", "25"}}), "3 von 25");
}

TEST_F(LocalizationTest, UnknownLanguagesAreRefusedAndChangesRaiseTheEventOnce) {
    std::vector<std::string> seen;
    // The listener notes the current language at the moment it is called, so the list also shows
    // that the change is already in place when the event is raised.
    auto id = Localization::AddLanguageChanged([&] { seen.push_back(Localization::CurrentLanguage()); });
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    // Names are matched with their case, so "german" is not "German".
    EXPECT_FALSE(Localization::SetCurrentLanguage("german"));
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Unknown language \"Klingon\" refused"), 1);
    // A name from outside (command line, prefs file) reaches the log escaped.
    EXPECT_FALSE(Localization::SetCurrentLanguage("\x1b[2J"));
    // The escape byte must appear in the log as the four characters \x1B, so a terminal showing
    // the log does not act on it.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Unknown language \"\\x1B[2J\" refused"), 1);
    EXPECT_TRUE(Localization::SetCurrentLanguage("Japanese"));
    // Choosing the current language again succeeds but raises no event, which is why seen holds
    // Japanese once.
    EXPECT_TRUE(Localization::SetCurrentLanguage("Japanese"));
    EXPECT_TRUE(Localization::SetCurrentLanguage("English"));
    EXPECT_EQ(seen, (std::vector<std::string>{"Japanese", "English"}));
    Localization::RemoveLanguageChanged(id);
    Localization::SetCurrentLanguage("Russian");
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(LocalizationTest, AListenerRemovedByAnEarlierOneIsNotCalled) {
    std::vector<int> calls;
    // The ids are declared first because the first listener captures them by reference; second
    // gets its value only after that listener is registered. Zero in third means not added yet.
    Localization::ListenerId second = 0, third = 0;
    auto first = Localization::AddLanguageChanged([&] {
        calls.push_back(1);
        Localization::RemoveLanguageChanged(second);
        // Added during the change: runs from the next one on.
        if (!third) third = Localization::AddLanguageChanged([&] { calls.push_back(3); });
    });
    second = Localization::AddLanguageChanged([&] { calls.push_back(2); });
    Localization::SetCurrentLanguage("French");
    // The change to French calls the first listener alone: it removes the second before its turn,
    // and the third, added during the call, has to wait.
    EXPECT_EQ(calls, (std::vector<int>{1}));
    Localization::RemoveLanguageChanged(first);
    Localization::SetCurrentLanguage("Dutch");
    // With the first listener gone, the change to Dutch reaches only the third.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    Localization::RemoveLanguageChanged(third);
}

TEST_F(LocalizationTest, TheChosenLanguageIsKeptAcrossARestart) {
    const std::string prefsFile = dir + "/" + Prefs::kFileName;
    auto read = [&] {
        std::ifstream in(prefsFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    Localization::SetCurrentLanguage("Korean");
    // The file is read straight after the change with no explicit save, so choosing a language
    // must write it at once.
    const std::string leftByFirstRun = read();
    // The next run starts in English with the file the first run left, and restores from it.
    Localization::SetCurrentLanguage("English");
    // Switching to English has just overwritten the stored choice, so the saved bytes are put
    // back, and the reload makes Prefs forget what it holds in memory.
    std::ofstream(prefsFile, std::ios::binary) << leftByFirstRun;
    Prefs::Reload();
    int changes = 0;
    auto id = Localization::AddLanguageChanged([&] { ++changes; });
    Localization::RestoreLanguage();
    EXPECT_EQ(Localization::CurrentLanguage(), "Korean");
    EXPECT_EQ(changes, 1);
    Localization::RestoreLanguage();
    // Korean is already current, so restoring it again raises no event and the count stays at 1.
    EXPECT_EQ(changes, 1);

    // A damaged or foreign value is logged and English used.
    std::ofstream(prefsFile, std::ios::binary) << "str\t" << Localization::kPrefKey << "\tElvish\n";
    Prefs::Reload();
    Localization::RestoreLanguage();
    // Korean was current until now, so English here shows that an unknown name resets the language
    // instead of leaving it alone.
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Elvish\" is unknown"), 1);
    Localization::RemoveLanguageChanged(id);
}

TEST_F(LocalizationTest, DeviceLanguagesMapOntoTheShippedOnes) {
    // Plain "Chinese" counts as Simplified and "Portuguese" as the Brazilian text. Languages the
    // game does not ship, and an empty name, give English.
    const std::vector<std::pair<const char*, const char*>> table = {
        {"Chinese", "Chinese (Simplified)"},
        {"Chinese Simplified", "Chinese (Simplified)"},
        {"Chinese Traditional", "Chinese (Traditional)"},
        {"Dutch", "Dutch"},
        {"French", "French"},
        {"German", "German"},
        {"Italian", "Italian"},
        {"Japanese", "Japanese"},
        {"Korean", "Korean"},
        {"Portuguese", "PortugueseBrazil"},
        {"Russian", "Russian"},
        {"Spanish", "Spanish"},
        {"Swedish", "English"},
        {"English", "English"},
        {"Ukrainian", "English"},
        {"", "English"},
    };
    for (const auto& [device, game] : table) {
        SCOPED_TRACE(device);
        EXPECT_EQ(Localization::LanguageOfDevice(device), game);
        // Each result must also be a name the game knows, or SetCurrentLanguage would refuse it.
        EXPECT_TRUE(Localization::IsKnown(Localization::LanguageOfDevice(device)));
    }
    Display::Headless().SetSystemLanguage("Portuguese");
    Localization::SetLanguageAsDeviceLanguage();
    EXPECT_EQ(Localization::CurrentLanguage(), "PortugueseBrazil");
    Display::Headless().SetSystemLanguage("Swedish");
    Localization::SetLanguageAsDeviceLanguage();
    // The language was Portuguese a moment ago, so an unsupported device language actively
    // switches to English.
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    // The headless display is shared beyond this test, so its language is put back.
    Display::Headless().SetSystemLanguage("English");
}

TEST_F(LocalizationTest, LocalizedLabelsFollowTermParametersAndLanguage) {
    Scene scene;
    GameObject* o = scene.CreateObject("Counter");
    TextLabel* label = o->AddComponent<TextLabel>();
    LocalizedText* loc = o->AddComponent<LocalizedText>();
    loc->SetTerm("_count");
    loc->SetParameters({{"N", "1"}, {"TOTAL", "9"}});
    EXPECT_EQ(label->text, "1 of 9");
    Localization::SetCurrentLanguage("German");
    EXPECT_EQ(label->text, "1 von 9");
    // Only N changes; TOTAL keeps the 9 set earlier, and the label is rewritten at once in the
    // current language.
    loc->SetParameter("N", "2");
    EXPECT_EQ(label->text, "2 von 9");

    // Hidden while the language changes: it catches up when shown again.
    o->SetActive(false);
    Localization::SetCurrentLanguage("English");
    // A hidden label keeps its old German text until it is shown again.
    EXPECT_EQ(label->text, "2 von 9");
    o->SetActive(true);
    EXPECT_EQ(label->text, "2 of 9");

    loc->SetTerm("_hello");
    // "_hello" has no placeholders, so the parameters still set from the last term do not matter.
    EXPECT_EQ(label->text, "Hello");
    scene.Destroy(o);
    // The destroyed object has to be really gone before the next language change, or that change
    // would not test a listener whose owner no longer exists.
    scene.FlushDestroyed();
    // Destroyed texts are no longer called.
    Localization::SetCurrentLanguage("Japanese");
}

TEST_F(LocalizationTest, LocOffsetLiftsTextsOutsideEnglish) {
    Scene scene;
    GameObject* world = scene.CreateObject("World Text");
    world->transform.localPosition = {1, 2, 0};
    world->AddComponent<LocOffset>();
    GameObject* screen = scene.CreateObject("Screen Text");
    screen->transform.localPosition = {10, 20, 0};
    // The flag is set after the component is added. That works here because English is current and
    // nothing has been lifted yet.
    screen->AddComponent<LocOffset>()->screenspace = true;
    auto y = [](GameObject* g) { return g->transform.localPosition->y; };
    EXPECT_FLOAT_EQ(y(world), 2);
    EXPECT_FLOAT_EQ(y(screen), 20);
    // Two languages follow each other without English between them. The lift is taken from the
    // original place and does not add up: the world text stays at 2.03, not 2.06, and the screen
    // text at 23, not 26.
    for (const char* language : {"Russian", "Japanese"}) {
        Localization::SetCurrentLanguage(language);
        EXPECT_FLOAT_EQ(y(world), 2.03f);
        EXPECT_FLOAT_EQ(y(screen), 23);
        EXPECT_FLOAT_EQ(world->transform.localPosition->x, 1);
    }
    Localization::SetCurrentLanguage("English");
    // Back in English the texts return exactly to where they started.
    EXPECT_FLOAT_EQ(y(world), 2);
    EXPECT_FLOAT_EQ(y(screen), 20);

    // Made while another language is current: starts lifted.
    Localization::SetCurrentLanguage("French");
    GameObject* late = scene.CreateObject("Late Text");
    late->AddComponent<LocOffset>();
    // The object was never moved, so its height is the world lift alone, 0 + 0.03, with no
    // language change needed to apply it.
    EXPECT_FLOAT_EQ(y(late), 0.03f);
}
} // namespace
