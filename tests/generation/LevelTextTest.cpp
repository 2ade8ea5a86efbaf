// The level text form: printing and reading back, and the errors reported for broken input.
#include "generation/LevelText.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
// Upper case marks an ending, lower case a plain path cell, a digit a crossing and a dot an empty
// cell. The mutation test starts from this text as well, so a change here alters its inputs too.
const char* const kSample = "level 3x2 difficulty 14.50\n"
                            "A a 3\n"
                            ". b B\n"
                            "\n"
                            "# comments between levels are skipped\n"
                            "level 1x1 difficulty 0.00\n"
                            "C\n";
} // namespace

// Parses the sample, prints it and parses the print, so that reader and writer are held to the
// same form.
TEST(LevelText, ParsesEveryCellKindAndPrintsItBack) {
    std::vector<BoardLayout> levels;
    std::string error;
    ASSERT_TRUE(ParseLevels(std::string(kSample), levels, error)) << error;
    ASSERT_EQ(levels.size(), 2u);
    // A reference into levels, which therefore must not be refilled while l is in use; the second
    // parse goes into its own list.
    const BoardLayout& l = levels[0];
    EXPECT_EQ(l.sizeX, 3);
    EXPECT_EQ(l.sizeY, 2);
    EXPECT_FLOAT_EQ(l.difficulty, 14.5f);
    EXPECT_EQ(l.At(0, 0), BoardCell(CellType::TYPE1, true));
    EXPECT_EQ(l.At(1, 0), BoardCell(CellType::TYPE1, false));
    EXPECT_EQ(l.At(2, 0).type, CellType::MULTI);
    // The digit is stored as maxNumCrossing, and the cell is never an ending because the form has
    // no way to write both.
    EXPECT_EQ(l.At(2, 0).maxNumCrossing, 3);
    EXPECT_FALSE(l.At(2, 0).isEnding);
    EXPECT_EQ(l.At(0, 1), BoardCell());
    EXPECT_EQ(l.At(2, 1), BoardCell(CellType::TYPE2, true));
    EXPECT_EQ(levels[1].At(0, 0), BoardCell(CellType::TYPE3, true));

    std::string printed = LevelText::FormatLevels(levels);
    // The comment line is not kept, and an empty line follows every level, including the last.
    EXPECT_EQ(printed, "level 3x2 difficulty 14.50\nA a 3\n. b B\n\nlevel 1x1 difficulty 0.00\nC\n\n");
    std::vector<BoardLayout> again;
    ASSERT_TRUE(ParseLevels(printed, again, error)) << error;
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].layout, l.layout);
    EXPECT_EQ(again[1].layout, levels[1].layout);
}

TEST(LevelText, BrokenInputReportsTheLineAndKeepsEarlierLevels) {
    // error holds just the beginning of the expected message, so several entries leave out the
    // rest of the text.
    struct Case {
        const char* text;
        const char* error;
    };
    // A row of n cells takes 2n - 1 characters, hence 3 for width 2. "AA " has that length but no
    // space in the middle, so it reaches the separator check. A missing row is reported at the
    // empty line that ends the level, or at the last line if the input just stops.
    const Case cases[] = {
        {"A a\n", "line 1: missing header"},
        {"level 2x1 difficulty 1.00\nA A\n\nlevl 2x1 difficulty 1.00\n", "line 4: missing header"},
        {"level 2x1 difficulty 1.00\nA A A\n", "line 2: row 0 is 5 characters long, 3 expected"},
        {"level 2x1 difficulty 1.00\nAA \n", "line 2: cells of row 0 must be separated by single spaces"},
        {"level 2x1 difficulty 1.00\nA x\n", "line 2: unknown cell character 'x' in row 0"},
        {"level 2x1 difficulty 1.00\nA 1\n", "line 2: unknown cell character '1'"},
        {"level 2x2 difficulty 1.00\nA A\n\n", "line 3: size mismatch: level has 1 rows, header says 2"},
        {"level 2x2 difficulty 1.00\nA A\n", "line 2: size mismatch: level has 1 rows, header says 2"},
        {"level 2x1 difficulty 1.00\nA A\nb b\n", "line 3: size mismatch: more rows"},
        {"level 2by1 difficulty 1.00\n", "line 1: bad size '2by1'"},
        {"level 0x3 difficulty 1.00\n", "line 1: size 0x3 out of range"},
        {"level 99999999999x3 difficulty 1.00\n", "line 1: bad size"},
        {"level 2x1 difficulty hard\n", "line 1: bad difficulty 'hard'"},
        {"level 2x1\n", "line 1: header has no difficulty"},
        {"level 2x1 difficulty inf\n", "line 1: difficulty 'inf' in header is not a number from 0 to"},
        {"level 2x1 difficulty nan\n", "line 1: difficulty 'nan' in header is not a number"},
        {"level 2x1 difficulty -infinity\n", "line 1: difficulty '-infinity' in header is not a number"},
        {"level 2x1 difficulty 1e30\n", "line 1: difficulty '1e30' in header is not a number"},
        {"level 2x1 difficulty 1000000.5\n", "line 1: difficulty '1000000.5' in header is not a number"},
        {"level 2x1 difficulty -0.25\n", "line 1: difficulty '-0.25' in header is not a number"},
    };
    for (const Case& c : cases) {
        std::vector<BoardLayout> levels;
        std::string error;
        EXPECT_FALSE(ParseLevels(std::string(c.text), levels, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "input:\n" << c.text << "error: " << error;
        if (std::string(c.error).rfind("line 4", 0) == 0) {
            EXPECT_EQ(levels.size(), 1u);
        }
    }
}

// A crossing is written as a single digit, so neither an ending crossing nor one with a maximum of
// 12 can be expressed. Both become '?'.
TEST(LevelText, CellsWithoutTextFormAreMarkedAndLogged) {
    BoardLayout l;
    l.Reset({2, 1});
    l.At(0, 0) = BoardCell(CellType::MULTI, true);
    l.At(0, 0).maxNumCrossing = 2;
    l.At(1, 0) = BoardCell(CellType::MULTI, false);
    l.At(1, 0).maxNumCrossing = 12;
    Log::Capture capture;
    EXPECT_EQ(FormatLevel(l), "level 2x1 difficulty 0.00\n? ?\n");
    // One error is logged for the whole level, although two of its cells are affected.
    EXPECT_EQ(capture.Count(LogLevel::Error, "no text form"), 1);
    std::vector<BoardLayout> levels;
    std::string error;
    // The parser must refuse the marker, so that such a level cannot be read back as a different
    // one.
    EXPECT_FALSE(ParseLevels(FormatLevel(l), levels, error));
}

// The readable range runs from 0 to 1000000 with both ends included, so exactly 1000000 is written
// without an error. Larger values and infinity drop to the upper end, while negative values and
// NaN become 0.
TEST(LevelText, DifficultiesOutsideTheReadableRangeAreWrittenClampedAndLogged) {
    struct Case {
        float difficulty;
        const char* header;
        int errors;
    } cases[] = {
        {1000000.0f, "level 1x1 difficulty 1000000.00\n", 0},
        {1e29f, "level 1x1 difficulty 1000000.00\n", 1},
        {std::numeric_limits<float>::max(), "level 1x1 difficulty 1000000.00\n", 1},
        {std::numeric_limits<float>::infinity(), "level 1x1 difficulty 1000000.00\n", 1},
        {std::numeric_limits<float>::quiet_NaN(), "level 1x1 difficulty 0.00\n", 1},
        {-3.0f, "level 1x1 difficulty 0.00\n", 1},
    };
    for (const Case& c : cases) {
        BoardLayout l;
        l.Reset({1, 1});
        l.At(0, 0) = BoardCell(CellType::TYPE1, true);
        l.difficulty = c.difficulty;
        // Created anew for each case, so errors logged for earlier values are not counted again.
        Log::Capture capture;
        const std::string text = FormatLevel(l);
        EXPECT_EQ(text, std::string(c.header) + "A\n") << c.difficulty;
        EXPECT_EQ(capture.Count(LogLevel::Error, "difficulty"), c.errors) << c.difficulty;
        std::vector<BoardLayout> back;
        std::string error;
        // Whatever the starting value was, the written header has to be one that the parser
        // accepts.
        EXPECT_TRUE(ParseLevels(text, back, error)) << error;
    }
}

// Makes random edits to a valid text and accepts either outcome: full levels with no error, or a
// refusal whose message names a line.
TEST(LevelText, MutatedInputNeverCrashesAndAlwaysExplainsItself) {
    const std::string base = kSample;
    // Mostly characters the form itself uses, so that many edits get past the first checks and
    // reach deeper ones.
    const char alphabet[] = ".aAbBcC0123456789x \n\r#-level";
    // A local generator with a fixed seed makes every run try the same texts, so a failure can be
    // repeated.
    RandomGenerator rnd(2026);
    for (int round = 0; round < 3000; ++round) {
        std::string text = base;
        for (int edits = rnd.Range(1, 6); edits > 0; --edits) {
            // The upper bound is exclusive, so at can equal the length. That is a valid place to
            // insert, as it appends, but there is no character to erase or replace, which is why
            // the other two branches test for it.
            const int at = rnd.Range(0, int(text.size()) + 1);
            switch (rnd.Range(0, 3)) {
            case 0:
                // sizeof counts the closing zero of the string, so one is taken off to keep it out
                // of the choice.
                text.insert(size_t(at), 1, alphabet[rnd.Range(0, int(sizeof alphabet) - 1)]);
                break;
            case 1:
                if (at < int(text.size())) text.erase(size_t(at), 1);
                break;
            default:
                // Any byte value can come up here, including zero and values outside ASCII.
                if (at < int(text.size())) text[size_t(at)] = char(rnd.Range(0, 256));
            }
        }
        std::vector<BoardLayout> levels;
        std::string error;
        if (ParseLevels(text, levels, error)) {
            EXPECT_TRUE(error.empty());
            for (const BoardLayout& l : levels) EXPECT_EQ(int(l.layout.size()), l.sizeX * l.sizeY);
        } else {
            EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
        }
    }
}
