// The preference store: values with defaults survive a reread, odd text is escaped, damaged lines skipped.
#include "ProgressFixture.h"
#include "engine/Log.h"

namespace {
struct PrefsTest : TempFolderTest {
    void SetUp() override {
        TempFolderTest::SetUp();
        Storage::SetDataDir(dir);
        // Comes after SetDataDir, so that the next access reads from this test's folder.
        Prefs::Reload();
    }
    void TearDown() override {
        Prefs::Reload();
        TempFolderTest::TearDown();
    }
    std::string File() const { return dir + "/prefs.txt"; }
};
} // namespace

TEST_F(PrefsTest, ValuesSurviveARereadWhateverTheirText) {
    const std::vector<std::string> awkward = {
        "",  "plain", "tab\there", "line\nbreak", "back\\slash\\t", "cr\r\n", "caf\xC3\xA9 \xE2\x9C\x93",
        "\\"};
    for (size_t i = 0; i < awkward.size(); ++i) {
        Prefs::SetString("s" + awkward[i], awkward[i]);
        // The same text serves as key and value, so both sides need escaping. The prefixes keep
        // string and int keys apart, and the ints run from -3 to 4, which covers both signs and
        // zero.
        Prefs::SetInt("i" + awkward[i], int32_t(i) - 3);
    }
    Prefs::SetInt("min", INT32_MIN);
    Prefs::Reload();
    for (size_t i = 0; i < awkward.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Prefs::GetString("s" + awkward[i], "default"), awkward[i]);
        EXPECT_EQ(Prefs::GetInt("i" + awkward[i], 99), int32_t(i) - 3);
    }
    EXPECT_EQ(Prefs::GetInt("min"), INT32_MIN);
    // Missing keys, and keys of the other kind, read as the default.
    EXPECT_EQ(Prefs::GetInt("absent", 42), 42);
    // "splain" is the string key stored above for "plain"; asking for it as an int gives the
    // default, not an error.
    EXPECT_EQ(Prefs::GetInt("splain", 5), 5);
    EXPECT_EQ(Prefs::GetString("min", "d"), "d");
    EXPECT_FALSE(Prefs::HasKey("absent"));
}

TEST_F(PrefsTest, DeleteKeyRemovesItFromTheFile) {
    Prefs::SetInt("has_chosen_language", 1);
    Prefs::SetInt("swipe_animation", 0);
    Prefs::DeleteKey("has_chosen_language");
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("has_chosen_language"));
    EXPECT_EQ(Prefs::GetInt("has_chosen_language", 0), 0);
    EXPECT_TRUE(Prefs::HasKey("swipe_animation"));
}

TEST_F(PrefsTest, DamagedLinesAreSkippedWithALineAndTheOriginalIsKept) {
    const std::string text = "# comment\n"
                             "int\tgood\t7\n"
                             "int\tno value\n"
                             "int\tnot a number\t12x\n"
                             "int\ttoo big\t99999999999\n"
                             "flt\tkind\t1.5\n"
                             "str\tbad escape\tan \\q escape\n"
                             "str\tthree\ttabs\tis one too many\n"
                             "str\talso good\tyes\\tand no\r\n";
    WriteBytes(File(), text);
    // The file is read at the first Get after a Reload, not in Reload itself, so a capture opened
    // here still sees the warnings.
    Log::Capture capture;
    EXPECT_EQ(Prefs::GetInt("good"), 7);
    EXPECT_EQ(Prefs::GetString("also good"), "yes\tand no");
    for (int line : {3, 4, 5, 6, 7, 8})
        EXPECT_EQ(capture.Count(LogLevel::Warning, File() + " line " + std::to_string(line) + " skipped"), 1)
            << "line " << line;
    // Lines count from 1 and include the comment, so 3 to 8 are the bad ones; the total of six
    // shows that the comment is not reported.
    EXPECT_EQ(capture.Count("skipped"), 6);
    EXPECT_EQ(ReadBytes(File() + ".bad"), text);
    // The rewritten store holds exactly what was readable.
    Prefs::Reload();
    Log::Capture again;
    EXPECT_EQ(Prefs::GetInt("good"), 7);
    EXPECT_EQ(again.Count("skipped"), 0);
    EXPECT_FALSE(Prefs::HasKey("too big"));
}

TEST_F(PrefsTest, AFailedWriteIsLoggedAndTheValueStaysForTheRun) {
    // This folder is never created, so the write behind SetInt has nowhere to go.
    Storage::SetDataDir(dir + "/missing");
    Log::Capture capture;
    Prefs::SetInt("has_chosen_language", 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "could not write " + dir + "/missing/prefs.txt"), 1);
    EXPECT_EQ(Prefs::GetInt("has_chosen_language"), 1);
}
