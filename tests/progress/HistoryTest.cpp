// The play history: its text form, damaged files, the size bound and the daily streaks over dates.
#include "ProgressFixture.h"
#include "engine/Log.h"
#include "progress/DailyStreaks.h"
#include "progress/HistoryFile.h"

#include <sys/stat.h>

namespace {
// Builds small histories from dated level and set records and checks them in three stages: as text
// through Format and Parse, as streaks through CountDailyStreaks, and on disk through HistoryFile.
// Comparisons mostly go through Format, since equal text stands for equal records. The disk tests
// load before they record, then open a second HistoryFile on the same path to see what was really
// written. Day dereferences the parse result unchecked, so it must be given a real date.
LocalDate Day(const char* text) {
    return *LocalDate::Parse(text);
}

// The day of play and the day the set belongs to are separate, so a test can play an old set late.
// The time is in tenths of a second: 734 is written as 73.4.
LevelRecord DailyLevel(const char* played, const char* setDate, int level, bool solved = true) {
    return {Day(played),
            PlayMode::Daily,
            PlayHistory::DailySetName(Day(setDate), "DA"),
            level,
            solved,
            734,
            1,
            2};
}

SetRecord DailySet(const char* played, const char* setDate) {
    return {Day(played), PlayMode::Daily, PlayHistory::DailySetName(Day(setDate), "DA")};
}

// Four levels, one of them unsolved, and one set. The damage tests below count on these numbers.
PlayHistory Sample() {
    PlayHistory h;
    h.Add(DailyLevel("2026-12-30", "2026-12-30", 1));
    h.Add(DailyLevel("2026-12-30", "2026-12-30", 2, false));
    h.Add(LevelRecord{Day("2026-12-30"), PlayMode::Campaign, "A", 25, true, 91, 0, 0});
    h.Add(LevelRecord{Day("2026-12-31"), PlayMode::Random, "4x6", 3, true, 40, 0, 7});
    h.Add(DailySet("2026-12-30", "2026-12-30"));
    return h;
}
} // namespace

TEST(PlayHistoryText, EveryRecordReadsBackAsWritten) {
    const PlayHistory h = Sample();
    const std::string text = h.Format();
    EXPECT_EQ(text.substr(0, text.find('\n')), PlayHistory::kVersionLine);
    EXPECT_NE(text.find("level 2026-12-30 daily 2026-12-30/DA 2 left 73.4 1 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("set 2026-12-30 daily 2026-12-30/DA\n"), std::string::npos) << text;
    // Starts at -1 so that the 0 expected below has to come from Parse itself.
    int bad = -1;
    const PlayHistory back = PlayHistory::Parse(text, &bad);
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(back.Levels(), h.Levels());
    EXPECT_EQ(back.Sets(), h.Sets());
    EXPECT_EQ(back.Format(), text);
}

// Each case breaks one rule of the line format. Parse must drop that line, count it once and keep
// its neighbours, so formatting the result gives the undamaged text again.
TEST(PlayHistoryText, ABadLineLosesThatLineOnly) {
    const std::string good = Sample().Format();
    struct Case {
        const char* what;
        std::string line;
    };
    const Case cases[] = {
        {"unknown record", "lap 2026-12-30 daily"},
        {"impossible date", "level 2026-02-30 daily 2026-02-30/DA 1 solved 1.0 0 0"},
        {"unknown mode", "set 2026-12-30 weekly 2026-12-30/DA"},
        {"negative time", "level 2026-12-30 campaign A 1 solved -1.0 0 0"},
        {"missing field", "level 2026-12-30 campaign A 1 solved 1.0 0"},
        {"extra field", "set 2026-12-30 campaign A B"},
        {"level zero", "level 2026-12-30 campaign A 0 solved 1.0 0 0"},
        {"huge number", "level 2026-12-30 campaign A 1 solved 99999999999999999999.0 0 0"},
        {"control bytes", std::string("set 2026-12-30 campaign A\x01")},
        {"double space", "set 2026-12-30  campaign A"},
    };
    for (const Case& c : cases) {
        // The bad line in the middle of good ones.
        const size_t second = good.find('\n', good.find('\n') + 1) + 1;
        const std::string text = good.substr(0, second) + c.line + "\n" + good.substr(second);
        int bad = 0;
        const PlayHistory h = PlayHistory::Parse(text, &bad);
        EXPECT_EQ(bad, 1) << c.what;
        EXPECT_EQ(h.Format(), good) << c.what;
    }
    // Without its version line the text is not a history.
    int bad = 0;
    EXPECT_TRUE(PlayHistory::Parse(good.substr(good.find('\n') + 1), &bad).Levels().empty());
    EXPECT_GT(bad, 0);
}

TEST(PlayHistoryText, OldLevelLinesFoldIntoMonthsAndTheSetsStay) {
    PlayHistory h;
    // Levels 1 to 6 fall in November and 7 to 10 in December; level 3 is the unsolved one.
    for (int i = 0; i < 10; ++i)
        h.Add(LevelRecord{Day(i < 6 ? "2026-11-03" : "2026-12-01"), PlayMode::Daily, "2026-11-03/DA", i + 1,
                          i != 2, 10, 0, 0});
    for (int i = 0; i < 400; ++i) h.Add(DailySet("2026-11-03", "2026-11-03"));
    // Keeps the newest four level lines, 7 to 10. The six November ones become one summary: 5
    // solved, 1 left, and 6 times 10 tenths, which is 60. The 400 sets are far over the bound and
    // still stay, because streaks are counted from them.
    h.Bound(4);
    ASSERT_EQ(h.Levels().size(), 4u);
    EXPECT_EQ(h.Levels().front().level, 7);
    ASSERT_EQ(h.Months().size(), 1u);
    EXPECT_EQ(h.Months()[0], (MonthSummary{2026, 11, PlayMode::Daily, 5, 1, 60}));
    EXPECT_EQ(h.Sets().size(), 400u);
    // Folding again adds to the same month.
    h.Bound(2);
    EXPECT_EQ(h.Months().size(), 2u);
    EXPECT_EQ(PlayHistory::Parse(h.Format()).Format(), h.Format());
}

// A set counts for a day when it was played on its own date. The current streak may end today or
// yesterday, as today can still be finished: with the 26th, 27th and 29th done and today the 30th,
// the current streak is 1 and the longest 2. Days after today stay out of the current streak but
// count in the longest, as the case with the clock set back shows.
TEST(DailyStreakCount, OverDates) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> sets; // played, set date
        const char* today;
        DailyStreaks expected; // current, longest, days played, days finished
    };
    const Case cases[] = {
        {"nothing played", {}, "2026-12-30", {0, 0, 0, 0}},
        {"three days in a row",
         {{"2026-12-28", "2026-12-28"}, {"2026-12-29", "2026-12-29"}, {"2026-12-30", "2026-12-30"}},
         "2026-12-30",
         {3, 3, 3, 3}},
        {"today still open",
         {{"2026-12-28", "2026-12-28"}, {"2026-12-29", "2026-12-29"}},
         "2026-12-30",
         {2, 2, 2, 2}},
        {"a missed day breaks it",
         {{"2026-12-26", "2026-12-26"}, {"2026-12-27", "2026-12-27"}, {"2026-12-29", "2026-12-29"}},
         "2026-12-30",
         {1, 2, 3, 3}},
        {"two days missed end it", {{"2026-12-27", "2026-12-27"}}, "2026-12-30", {0, 1, 1, 1}},
        {"across the year's end",
         {{"2026-12-31", "2026-12-31"}, {"2027-01-01", "2027-01-01"}},
         "2027-01-01",
         {2, 2, 2, 2}},
        {"across a leap day",
         {{"2028-02-28", "2028-02-28"}, {"2028-02-29", "2028-02-29"}, {"2028-03-01", "2028-03-01"}},
         "2028-03-01",
         {3, 3, 3, 3}},
        {"february without a leap day",
         {{"2027-02-28", "2027-02-28"}, {"2027-03-01", "2027-03-01"}},
         "2027-03-01",
         {2, 2, 2, 2}},
        {"a past day played later counts for neither day",
         {{"2026-12-29", "2026-12-29"}, {"2026-12-30", "2026-12-27"}},
         "2026-12-30",
         {1, 1, 1, 1}},
        {"two sets of one day count once",
         {{"2026-12-30", "2026-12-30"}, {"2026-12-30", "2026-12-30"}},
         "2026-12-30",
         {1, 1, 1, 1}},
        {"the clock set back",
         {{"2026-12-29", "2026-12-29"}, {"2026-12-30", "2026-12-30"}, {"2026-12-31", "2026-12-31"}},
         "2026-12-30",
         {2, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        PlayHistory h;
        for (const auto& [played, setDate] : c.sets) h.Add(DailySet(played, setDate));
        EXPECT_EQ(CountDailyStreaks(h, Day(c.today)), c.expected) << c.what;
    }
    // A day played without a set finished is played, not finished.
    PlayHistory h;
    // An unsolved level and no set record: the day raises the played count, while both streaks and
    // the finished count stay 0.
    h.Add(DailyLevel("2026-12-30", "2026-12-30", 1, false));
    EXPECT_EQ(CountDailyStreaks(h, Day("2026-12-30")), (DailyStreaks{0, 0, 1, 0}));
    // Streaks need consecutive dates to differ by one. Day numbers start at 0 on 1970-01-01, and
    // 2000 is a leap year, so 28 February to 1 March is two days.
    EXPECT_EQ(Day("1970-01-01").DayNumber(), 0);
    EXPECT_EQ(Day("2000-03-01").DayNumber() - Day("2000-02-28").DayNumber(), 2);
}

using HistoryFileTest = TempFolderTest;

TEST_F(HistoryFileTest, RecordsReachTheDiskAndLoadBack) {
    const std::string path = Path(PlayHistory::kFileName);
    {
        HistoryFile file(path);
        file.Load();
        EXPECT_TRUE(file.Record(DailyLevel("2026-12-30", "2026-12-30", 1)));
        EXPECT_TRUE(file.Record(DailySet("2026-12-30", "2026-12-30")));
        EXPECT_TRUE(file.IsSaving());
    }
    HistoryFile again(path);
    again.Load();
    EXPECT_EQ(again.History().Levels().size(), 1u);
    EXPECT_EQ(again.History().Sets().size(), 1u);
    // The file holds exactly the formatted history, with nothing added around it.
    EXPECT_EQ(ReadBytes(path), again.History().Format());
}

TEST_F(HistoryFileTest, ADamagedFileIsKeptAsideAndNothingElseIsLost) {
    const std::string path = Path(PlayHistory::kFileName);
    const std::string good = Sample().Format();
    std::string flipped = good;
    // Turns the v of the first level line into a capital V, which makes the record name unknown
    // and costs that one level.
    flipped[good.find("level") + 2] ^= 0x20;
    struct Case {
        const char* what;
        std::string bytes;
        size_t levelsKept;
    };
    // The cut takes nine bytes off the end. Three levels left out of four means a level line comes
    // last in the text, and it loses its closing fields. The oversized file and the one with a
    // foreign version line yield no levels at all.
    const Case cases[] = {
        {"cut in a line", good.substr(0, good.size() - 9), 3},
        {"a flipped byte", flipped, 3},
        {"huge", good + std::string(HistoryFile::kMaxFileBytes, 'x'), 0},
        {"another format", "tavo history 99\n" + good.substr(good.find('\n') + 1), 0},
    };
    for (const Case& c : cases) {
        // Starts from an empty folder, so a .bad file from the previous case can't satisfy the
        // check below.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        WriteBytes(path, c.bytes);
        WriteBytes(Path("tavo.sav"), "the save");
        Log::Capture log;
        HistoryFile file(path);
        file.Load();
        EXPECT_EQ(file.History().Levels().size(), c.levelsKept) << c.what;
        // Recording after a damaged load must work and must not cost the original bytes, which are
        // expected unchanged under the .bad name.
        EXPECT_TRUE(file.Record(DailyLevel("2026-12-31", "2026-12-31", 1))) << c.what;
        EXPECT_EQ(ReadBytes(path + ".bad"), c.bytes) << c.what;
        EXPECT_EQ(ReadBytes(Path("tavo.sav")), "the save") << c.what;
        HistoryFile again(path);
        again.Load();
        // The rewritten file carries none of the damage: no bad lines, and the kept levels plus
        // the new one.
        EXPECT_EQ(again.BadLinesRead(), 0) << c.what;
        EXPECT_EQ(again.History().Levels().size(), c.levelsKept + 1) << c.what;
    }
}

TEST_F(HistoryFileTest, AFolderInItsPlaceIsLeftAndTheGameGoesOn) {
    const std::string path = Path(PlayHistory::kFileName);
    std::filesystem::create_directory(path);
    Log::Capture log;
    HistoryFile file(path);
    file.Load();
    // The path can't be written as a file, so Record reports failure, yet the level stays in
    // memory and the error is logged once over the load and the record.
    EXPECT_FALSE(file.Record(DailyLevel("2026-12-31", "2026-12-31", 1)));
    EXPECT_FALSE(file.IsSaving());
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(file.History().Levels().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "history is not saved"), 1);
}

TEST_F(HistoryFileTest, AFailedWriteKeepsTheRecordForTheNextOne) {
    const std::string path = Path(PlayHistory::kFileName);
    HistoryFile file(path);
    file.Load();
    Log::Capture log;
    // The simulated error lasts until it is set back to 0, so it has to be cleared before the next
    // Record can succeed.
    Storage::SimulateWriteFailure(ENOSPC);
    EXPECT_FALSE(file.Record(DailyLevel("2026-12-31", "2026-12-31", 1)));
    EXPECT_FALSE(file.IsSaving());
    Storage::SimulateWriteFailure(0);
    EXPECT_TRUE(file.Record(DailyLevel("2026-12-31", "2026-12-31", 2)));
    EXPECT_TRUE(file.IsSaving());
    HistoryFile again(path);
    again.Load();
    // Both levels are on disk although the first write failed: the record stayed in memory and
    // went out with the second. The first HistoryFile is still open here, so the data is written
    // by the time Record returns.
    EXPECT_EQ(again.History().Levels().size(), 2u);
}
