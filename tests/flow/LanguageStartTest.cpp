// The language at start: the first run adopts the device's, later runs restore the one kept.
#include "engine/Display.h"
#include "engine/Localization.h"
#include "engine/Prefs.h"
#include "flow/GameFixture.h"

namespace {
struct LanguageStart : GameFixture {
    void TearDown() override {
        Display::Headless().SetSystemLanguage("English");
        Localization::SetCurrentLanguage(Localization::kEnglish);
        GameFixture::TearDown();
    }
    std::string PrefsFile() const { return dir + "/" + Prefs::kFileName; }
};

TEST_F(LanguageStart, TheFirstRunAdoptsTheDeviceLanguageAndLaterRunsKeepIt) {
    const std::vector<std::pair<const char*, const char*>> devices = {
        {"Portuguese", "PortugueseBrazil"},
        {"Swedish", "English"},
        {"Chinese Traditional", "Chinese (Traditional)"}};
    for (const auto& [device, language] : devices) {
        SCOPED_TRACE(device);
        std::filesystem::remove(PrefsFile());
        Prefs::Reload();
        Display::Headless().SetSystemLanguage(device);
        Build({});
        h->Frames(3);
        EXPECT_EQ(Localization::CurrentLanguage(), language);
        Quit();

        // The device says something else now; the language of the first run stays.
        Display::Headless().SetSystemLanguage("Japanese");
        Build({});
        h->Frames(3);
        EXPECT_EQ(Localization::CurrentLanguage(), language);
        Quit();
    }
}
} // namespace
