// Trytes: the clue string, awards, the repair of early progress, unlock counts and the shipped code asset.
#include "ProgressFixture.h"
#include "engine/Log.h"
#include "engine/TaggedFile.h"

#include <algorithm>
#include <numeric>

namespace {
using Trytes = ProgressFixture;

// The clue string has one character for each clue, '1' for held and '0' for not, so this count is
// the number of clues held.
int Ones(const std::string& clues) {
    return int(std::count(clues.begin(), clues.end(), '1'));
}
} // namespace

TEST_F(Trytes, AFreshSaveHoldsNoTrytesAndStoresNineHundredNinetyNineZeros) {
    SaveData* save = StartSave();
    int updates = 0;
    TryteManager* t = StartTrytes();
    // Added after StartTrytes, so the count of 1 at the end comes from RefreshTrytes alone.
    t->eventTryteCountUpdated.Add([&] { ++updates; });
    EXPECT_EQ(t->GetTryteCount(), 0);
    EXPECT_EQ(save->GetTryteList(), std::string(999, '0'));
    EXPECT_TRUE(save->IsDirty());
    EXPECT_TRUE(t->HeldClues().empty());
    // The queue holds every clue once.
    std::vector<int> queue = t->CluesToUnlock();
    // The queue's order is not checked here. Sorting it and comparing with 0 to 998 shows that no
    // clue is missing or doubled.
    std::sort(queue.begin(), queue.end());
    std::vector<int> all(999);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(queue, all);
    t->RefreshTrytes();
    EXPECT_EQ(updates, 1);
}

TEST_F(Trytes, AwardsTakeCluesFromTheQueueKeepTheHeldListAscendingAndStopAt999) {
    StartSave();
    TryteManager* t = StartTrytes();
    int notes = 0, updates = 0;
    // The note sounds once for each award, whatever its size: the awards of 3 and 20 below give
    // two notes and two updates.
    TryteManager::playNote = [&](int note) {
        EXPECT_EQ(note, 1);
        ++notes;
    };
    t->eventTryteCountUpdated.Add([&] { ++updates; });
    // A copy, taken before any award. Awards remove clues from the front of the queue, so the
    // first 23 entries here are the ones that must end up held.
    const std::vector<int> queue = t->CluesToUnlock();
    t->AddTryte(3);
    t->AddTryte(20);
    EXPECT_EQ(t->GetTryteCount(), 23);
    std::vector<int> expected(queue.begin(), queue.begin() + 23);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(t->HeldClues(), expected);
    for (int clue : expected) EXPECT_TRUE(t->IsClueHeld(clue));
    // Index 0 is now the old entry 23. With 976 clues left, the valid indexes are 0 to 975, and
    // 976 is the first to give -1.
    EXPECT_EQ(t->GetToUnlockCode(0), queue[23]);
    EXPECT_EQ(t->GetToUnlockCode(2), queue[25]);
    EXPECT_EQ(t->GetToUnlockCode(976), -1);
    EXPECT_EQ(t->GetTryteClueID(0), expected.front());
    EXPECT_EQ(t->GetTryteClueID(22), expected.back());
    const std::string clues = SaveData::Instance()->GetTryteList();
    EXPECT_EQ(Ones(clues), 23);
    for (int clue : expected) EXPECT_EQ(clues[size_t(clue)], '1');
    EXPECT_EQ(notes, 2);
    EXPECT_EQ(updates, 2);

    // Only 976 clues are left, so the award has to stop at the total instead of counting on to
    // 1022.
    t->AddTryte(999);
    EXPECT_EQ(t->GetTryteCount(), 999);
    EXPECT_EQ(t->HeldClues().size(), 999u);
    EXPECT_TRUE(std::is_sorted(t->HeldClues().begin(), t->HeldClues().end()));
    EXPECT_EQ(SaveData::Instance()->GetTryteList(), std::string(999, '1'));
    t->OnViewAnimComplete(); // one more, with nothing left to unlock
    EXPECT_EQ(t->GetTryteCount(), 999);
    EXPECT_EQ(t->HeldClues().size(), 999u);
    // Two notes from the first awards, one from the award of 999 and one from OnViewAnimComplete,
    // which sounds even though it could add nothing.
    EXPECT_EQ(notes, 4);

    // Clue 0 is a real clue, so a returned 0 alone doesn't show a bad index. The logged message is
    // what tells the two apart.
    Log::Capture capture;
    EXPECT_EQ(t->GetTryteClueID(999), 0);
    EXPECT_EQ(t->GetTryteClueID(-1), 0);
    EXPECT_EQ(capture.Count("Tryte clue id out of range"), 2);
}

TEST_F(Trytes, HeldCluesAreReadBackAfterARestart) {
    StartSave();
    TryteManager* t = StartTrytes();
    t->AddTryte(7);
    const std::vector<int> held = t->HeldClues();
    NewScene();
    StartSave();
    t = StartTrytes();
    EXPECT_EQ(t->GetTryteCount(), 7);
    EXPECT_EQ(t->HeldClues(), held);
    // Held clues must not return to the queue: 999 - 7 = 992. Only the size is compared, not the
    // order.
    EXPECT_EQ(t->CluesToUnlock().size(), 992u);
}

TEST_F(Trytes, ADamagedClueStringKeepsEveryReadableClueAndTheFileIsCopiedAsideFirst) {
    // 22 clues held, spread over the string up to clue 997.
    std::string whole(999, '0');
    // The last step gives 52 + 45 * 21 = 997. No held clue lies below 52, so the bytes spoiled at
    // 10, 20 and 30 cost none of the 22, and clue 998 can be cut off without loss.
    for (int i = 0; i < 22; ++i) whole[size_t(52 + 45 * i)] = '1';
    std::string odd = whole;
    odd[10] = 'x';
    odd[20] = '\0';
    odd[30] = char(0xB1);
    struct Case {
        const char* name;
        std::string saved;
        int count;
        const char* warning; // "" when nothing is wrong
    } cases[] = {
        {"whole", whole, 22, ""},
        {"never held any", "", 0, ""},
        {"one character short", whole.substr(0, 998), 22, "998 characters instead of 999"},
        {"one character long", whole + "1", 22, "1000 characters instead of 999"},
        {"odd bytes", odd, 22, "clue 10 is 'x', clue 20 is '\\x00', clue 30 is '\\xB1', neither 0 nor 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewScene();
        // The cases share one save path, so a copy left by the case before would spoil the checks
        // on which copies exist.
        for (const char* suffix : {".bad", ".bad2"}) std::filesystem::remove(SavePath() + suffix);
        // The string goes into the save before any TryteManager has started in this scene, so it
        // reaches the file unrepaired. The scene after it then reads it back as a player's damaged
        // file would be read.
        StartSave()->SetTryteList(c.saved);
        ASSERT_TRUE(SaveData::Instance()->Save());
        const std::string bytes = ReadBytes(SavePath());
        NewScene();

        Log::Capture capture;
        StartSave();
        TryteManager* t = StartTrytes();
        const bool damaged = *c.warning != 0;
        EXPECT_EQ(t->GetTryteCount(), c.count);
        EXPECT_EQ(int(t->HeldClues().size()), c.count);
        // Clues that could not be read can be earned again.
        EXPECT_EQ(t->CluesToUnlock().size(), size_t(999 - c.count));
        EXPECT_EQ(capture.Count(LogLevel::Warning, "tryte string error"), damaged ? 1 : 0);
        if (damaged) {
            EXPECT_EQ(capture.Count(LogLevel::Warning, c.warning), 1);
        }
        EXPECT_EQ(capture.Count(LogLevel::Error, "is damaged: "), damaged ? 1 : 0);
        // Odd bytes must be logged in escaped form, never raw. The search set needs its explicit
        // length of 2, because a string built from the literal alone would end at the leading zero
        // byte.
        for (const Log::Entry& e : capture.Entries())
            EXPECT_EQ(e.message.find_first_of(std::string("\0\xB1", 2)), std::string::npos)
                << Log::Escaped(e.message, 400);
        // The file as it was is kept before the repaired string replaces it.
        EXPECT_EQ(std::filesystem::exists(SavePath() + ".bad"), damaged);
        EXPECT_TRUE(ReadBytes(SavePath() + ".bad") == (damaged ? bytes : ""));
        // These frames let later work run. The copy must still hold the damaged bytes afterwards,
        // while the save file itself holds the repaired string.
        Frames(10);
        EXPECT_TRUE(ReadBytes(SavePath() + ".bad") == (damaged ? bytes : ""));
        std::string written;
        TaggedFileReader(SavePath()).Read(SaveData::kKeyClueUnlocked, written);
        // Unreadable or absent clues become '0' and surplus characters are dropped, so each
        // damaged case ends up as the same 999 characters as the undamaged string.
        EXPECT_EQ(written, c.count ? whole : std::string(999, '0'));

        // The next start reads the repaired string without complaint and keeps no further copy.
        NewScene();
        Log::Capture again;
        StartSave();
        EXPECT_EQ(StartTrytes()->GetTryteCount(), c.count);
        EXPECT_EQ(again.Count(LogLevel::Warning, ""), 0);
        EXPECT_EQ(again.Count(LogLevel::Error, ""), 0);
        EXPECT_FALSE(std::filesystem::exists(SavePath() + ".bad2"));
    }
}

TEST_F(Trytes, TheRepairAwardsTheFirstThreeSetsRewardsOnlyToEarlySaves) {
    SaveData::SetCampaign(MakeCampaign(26));
    // Four sets complete at 1 tryte each: 3 trytes are fewer than they earned, so they get the fourth.
    const std::pair<int, int> cases[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {10, 10}};
    // The repair tops the count up to 4 and does not add 4 to it: a start of 2 gains two. A start
    // of 10 is already above what the sets earned and stays.
    for (auto [start, expected] : cases) {
        SCOPED_TRACE(start);
        NewScene();
        std::filesystem::remove(SavePath());
        SaveData* save = StartSave();
        for (int s = 0; s < 3; ++s)
            for (int l = 0; l < 25; ++l) save->SetLevelComplete(s, l);
        for (int l = 0; l < 25; ++l) save->SetLevelComplete(7, l);
        TryteManager* t = StartTrytes();
        if (start) t->AddTryte(start);
        t->DoProgressionSanityCheck();
        EXPECT_EQ(t->GetTryteCount(), expected);
        for (int s : {0, 1, 2, 7}) EXPECT_TRUE(save->IsStageComplete(s)) << s;
        EXPECT_FALSE(save->IsStageComplete(3));
        // A second run must change nothing, or each check would hand out the rewards again.
        t->DoProgressionSanityCheck();
        EXPECT_EQ(t->GetTryteCount(), expected);
    }
}

TEST_F(Trytes, ACreditedRewardIsSavedAtOnceAndShownAsEachTryteArrives) {
    SaveData* save = StartSave();
    TryteManager* t = StartTrytes();
    t->AddTryte(2);
    std::vector<int> notes, shown;
    TryteManager::playNote = [&](int note) { notes.push_back(note); };
    t->eventTryteCountUpdated.Add([&] { shown.push_back(t->GetTryteCount()); });
    // Two counts part here: the owned count and the saved string go to 5 at once, while the shown
    // count stays at 2 and follows one by one with OnViewAnimComplete.
    t->CreditReward(3);
    EXPECT_EQ(t->OwnedTryteCount(), 5);
    EXPECT_EQ(t->GetTryteCount(), 2); // the count before the reward, until the trytes arrive
    // begin and end come from separate calls, so this needs GetTryteList to return a reference to
    // one string, not a fresh copy each time.
    EXPECT_EQ(std::count(save->GetTryteList().begin(), save->GetTryteList().end(), '1'), 5);
    EXPECT_TRUE(save->IsDirty());
    for (int i = 0; i < 3; ++i) t->OnViewAnimComplete();
    EXPECT_EQ(shown, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(notes, (std::vector<int>{1, 1, 1}));
    // Arrivals only show: a fourth adds nothing.
    t->OnViewAnimComplete();
    EXPECT_EQ(t->OwnedTryteCount(), 5);
    EXPECT_EQ(t->GetTryteCount(), 5);
    // An animation cut short shows the rest at once.
    t->CreditReward(4);
    // One arrival takes the shown count from 5 to 6, and ShowCreditedTrytes adds the other three
    // to reach 9.
    t->OnViewAnimComplete();
    t->ShowCreditedTrytes();
    EXPECT_EQ(t->GetTryteCount(), 9);
    EXPECT_EQ(t->OwnedTryteCount(), 9);
    // Near the end of the clues the credit clamps, and so does what is shown.
    t->CreditReward(2000);
    EXPECT_EQ(t->OwnedTryteCount(), TryteManager::kTotalTrytes);
    EXPECT_EQ(t->GetTryteCount(), 9);
    t->ShowCreditedTrytes();
    EXPECT_EQ(t->GetTryteCount(), TryteManager::kTotalTrytes);
}

TEST_F(Trytes, AtStartCompletedSetsGetTheTrytesTheySavedWithout) {
    auto campaign = MakeCampaign(5);
    for (int s = 0; s < 5; ++s) campaign->stages[size_t(s)]->rewardCount = s + 1;
    SaveData::SetCampaign(campaign);
    // Set s rewards s + 1 trytes. Sets 0 and 3 earned 1 + 4 = 5, so one held clue becomes five;
    // sets 1, 2 and 4 earned 2 + 3 + 5 = 10. A count at or above the sum is left alone, as with 7
    // held against 1 earned.
    struct Case {
        const char* name;
        std::vector<int> complete;
        int held, expected;
    } cases[] = {
        {"a set quit during its reward", {0, 3}, 1, 5},
        {"several sets short", {1, 2, 4}, 0, 10},
        {"enough already", {0, 1}, 3, 3},
        {"more than earned (daily sets)", {0}, 7, 7},
        {"nothing complete", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewScene();
        std::filesystem::remove(SavePath());
        SaveData* save = StartSave();
        // Marks the set complete without paying its reward, which is the state a save is in when
        // the player quits before the trytes are credited.
        for (int s : c.complete) save->SetStageComplete(s);
        std::string clues(999, '0');
        // Held clues sit at multiples of 7, and the string keeps its full 999 characters so that
        // the repair of damaged strings stays out of this test.
        for (int i = 0; i < c.held; ++i) clues[size_t(i * 7)] = '1';
        save->SetTryteList(clues);
        ASSERT_TRUE(save->Save());
        NewScene();
        save = StartSave();
        Log::Capture capture;
        TryteManager* t = StartTrytes();
        EXPECT_EQ(t->GetTryteCount(), c.expected);
        EXPECT_EQ(std::count(save->GetTryteList().begin(), save->GetTryteList().end(), '1'), c.expected);
        // The clues held before stay held.
        for (int i = 0; i < c.held; ++i) EXPECT_TRUE(t->IsClueHeld(i * 7)) << i;
        EXPECT_EQ(capture.Count(LogLevel::Warning, "the completed sets earned"), c.expected > c.held ? 1 : 0);
    }
}

TEST_F(Trytes, OpenSetsFollowTheThresholdsAndSetOneIsAlwaysOpen) {
    StartSave();
    TryteManager* t = StartTrytes();
    EXPECT_EQ(t->NumStagesUnlocked(), 1); // no campaign handed over yet
    // Thresholds are compared with the tryte count: 4 trytes reach 3 and 4, so two sets open; 8
    // reach both sets at 8, so four open. With 0 trytes the first set is open although its
    // threshold is 3.
    SaveData::SetCampaign(MakeCampaign(5, 25, {3, 4, 8, 8, 20}));
    EXPECT_EQ(t->NumStagesUnlocked(), 1);
    t->AddTryte(4);
    EXPECT_EQ(t->NumStagesUnlocked(), 2);
    t->AddTryte(4);
    EXPECT_EQ(t->NumStagesUnlocked(), 4);
    t->AddTryte(990);
    EXPECT_EQ(t->NumStagesUnlocked(), 5);
    // A longer campaign still opens at most 26 sets; a huge award clamps instead of overflowing.
    SaveData::SetCampaign(MakeCampaign(30, 25, std::vector<int>(30, 0)));
    EXPECT_EQ(t->NumStagesUnlocked(), 26);
    // The count is 998 here, so adding INT32_MAX directly would overflow a 32-bit int. Only one
    // clue is left to award.
    t->AddTryte(INT32_MAX);
    EXPECT_EQ(t->GetTryteCount(), TryteManager::kTotalTrytes);
}

TEST(TryteShuffle, EveryEntryStaysAndTheSeedFixesTheOrder) {
    std::vector<int> a(50), b;
    std::iota(a.begin(), a.end(), 0);
    b = a;
    RandomGenerator r1(11), r2(11);
    TryteManager::Shuffle(a, r1);
    TryteManager::Shuffle(b, r2);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    // Fifty ascending integers from 0 to 49 with no equal neighbours can only be 0 to 49 once
    // each, so nothing was lost or doubled.
    EXPECT_EQ(sorted[0], 0);
    EXPECT_EQ(sorted[49], 49);
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_FALSE(std::is_sorted(a.begin(), a.end()));
    std::vector<int> one{5}, none;
    // Lists of one and zero entries have nothing to swap and must come through unchanged.
    TryteManager::Shuffle(one);
    TryteManager::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST(TryteCodeAsset, TheShippedAssetHoldsTheHiddenTextInItsTextTrytes) {
    TryteCode code;
    ASSERT_TRUE(code.Load(TryteCode::AssetPath()));
    ASSERT_EQ(code.codes.size(), size_t(TryteManager::kTotalTrytes));
    EXPECT_EQ(int(code.hiddenText.size()), code.targetTextLength);
    EXPECT_EQ(code.targetTextLength * 2, TryteManager::kTotalTextTrytes);
    // Reads the grid as a base 3 number, first digit highest: digits 0, 1, 2 give 0 * 9 + 1 * 3 +
    // 2 = 5.
    auto value = [](const TryteCodeObject& t) {
        int v = 0;
        for (int d : t.codeGrid) v = v * 3 + d;
        return v;
    };
    // Each pair of text trytes gives a character and its place; together they spell the text.
    std::string text(size_t(code.targetTextLength), '?');
    for (int i = 0; i < TryteManager::kTotalTextTrytes; i += 2) {
        // The even tryte of a pair holds the character and the odd one its place. The place is
        // checked before it is used as an index.
        const int place = value(code.codes[size_t(i + 1)]);
        ASSERT_LT(place, code.targetTextLength);
        text[size_t(place)] = char(value(code.codes[size_t(i)]));
    }
    EXPECT_EQ(text, code.hiddenText);
    for (int i = 0; i < TryteManager::kTotalTrytes; ++i) {
        const TryteCodeObject& t = code.codes[size_t(i)];
        EXPECT_EQ(t.id, i);
        EXPECT_EQ(t.codeGrid.size(), 9u);
        // Text trytes carry -1; the ones after them are numbered from 0 again.
        EXPECT_EQ(t.specialId, i < TryteManager::kTotalTextTrytes ? -1 : i - TryteManager::kTotalTextTrytes);
    }
    // The text form reads back to the same asset.
    TryteCode again;
    std::string error;
    ASSERT_TRUE(again.Parse(code.Serialise(), error)) << error;
    EXPECT_EQ(again.codes, code.codes);
}

TEST(TryteCodeAsset, ACutShortAssetIsRefusedWithItsFileNamed) {
    const std::string shipped = ReadBytes(TryteCode::AssetPath());
    size_t half = shipped.size() / 2;
    const std::string midLine = shipped.substr(0, half);
    // Moves the cut back to a line end, so every remaining line is whole and only the number of
    // trytes can give the damage away. The other text stops inside a line, and the error must name
    // that line.
    half = shipped.rfind('\n', half);
    const std::string atLine = shipped.substr(0, half + 1);
    // mkdtemp writes the directory name over the X characters, so this must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/tavo-trytes-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::pair<std::string, std::string> cases[] = {
        {atLine, "the file holds " + std::to_string(std::count(atLine.begin(), atLine.end(), '\n') - 4) +
                     " trytes, 999 expected: it is cut short"},
        {midLine, "line " + std::to_string(std::count(midLine.begin(), midLine.end(), '\n') + 1) + ": "},
    };
    for (const auto& [text, says] : cases) {
        SCOPED_TRACE(says);
        const std::string path = dir + "/trytes.txt";
        WriteBytes(path, text);
        Log::Capture capture;
        TryteCode code;
        EXPECT_FALSE(code.Load(path));
        EXPECT_EQ(capture.Count(LogLevel::Error, "tryte codes " + path + ": " + says), 1);
        EXPECT_TRUE(code.codes.empty());
    }
    std::filesystem::remove_all(dir);
}

TEST(TryteCodeAsset, ABadLineIsReportedAndTheAssetLeftAsItWas) {
    const char* header = "hidden_text hi\ntarget_text_length 2\n";
    const std::pair<std::string, const char*> cases[] = {
        {std::string(header) + "0 -1 a 012 012 013\n", "line 3: grid digit '3'"},
        {std::string(header) + "1 -1 a 012 012 012\n", "line 3: expected tryte id 0"},
        {std::string(header) + "0 -1 a 012 012\n", "line 3: expected id, special id, name"},
        {"0 -1 a 012 012 012\n", "the hidden_text or target_text_length line is missing"},
        {std::string(header) + "0 -1 a 012 01 0122\n", "line 3: grid row 1 is not three digits"},
    };
    for (const auto& [text, says] : cases) {
        TryteCode code;
        std::string error;
        EXPECT_FALSE(code.Parse(text, error));
        EXPECT_NE(error.find(says), std::string::npos) << error;
        // Four of the cases carry a good header with "hi", yet the text must still be the one a
        // new TryteCode starts with: a failed Parse may not leave half of its result behind.
        EXPECT_EQ(code.hiddenText, "splitsignal");
        EXPECT_TRUE(code.codes.empty());
    }
}
