// Golden runs: theme levels, random-level button levels and whole daily sets must not change.
//
// The files in golden/ were written by the levels tool; after an intended change of the generator,
// rewrite them with (for o in portrait landscape):
//   tavo-levels theme --theme T --seed 1 --count 3 --orientation $o     > golden/themeT_$o.txt
//   tavo-levels daily --date D --orientation $o                        > golden/daily_D_$o.txt
//   tavo-levels generate ... --seed 1 --orientation $o (the three buttons) > golden/buttons_$o.txt
#include "generation/Generation.h"
#include "generation/GenerationReport.h"
#include "generation/LevelText.h"
#include "generation/RandomLevelSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {
std::string ReadGolden(const std::string& name) {
    std::ifstream in(std::string(TAVO_TEST_DIR) + "/generation/golden/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares line by line so a failure names the first line that differs.
void ExpectSameAsGolden(const std::string& name, const std::string& actual) {
    const std::string golden = ReadGolden(name);
    ASSERT_FALSE(golden.empty()) << "missing golden file " << name;
    std::vector<BoardLayout> levels;
    std::string error;
    EXPECT_TRUE(ParseLevels(golden, levels, error)) << name << ": " << error;
    EXPECT_FALSE(levels.empty()) << name;
    std::istringstream g(golden), a(actual);
    std::string gl, al;
    for (int line = 1;; ++line) {
        const bool moreG = bool(std::getline(g, gl)), moreA = bool(std::getline(a, al));
        if (!moreG && !moreA) break;
        ASSERT_EQ(moreG, moreA) << name << " differs in length at line " << line;
        ASSERT_EQ(gl, al) << name << " line " << line;
    }
}

const char* Orientation(bool landscape) {
    return landscape ? "landscape" : "portrait";
}
} // namespace

TEST(GenerationGolden, ThemeLevels) {
    for (bool landscape : {false, true})
        for (int theme = 0; theme < 5; ++theme)
            ExpectSameAsGolden("theme" + std::to_string(theme) + "_" + Orientation(landscape) + ".txt",
                               GenerationReport::ThemeLevels(theme, 1, 3, landscape));
}

TEST(GenerationGolden, RandomLevelButtons) {
    for (bool landscape : {false, true}) {
        std::string out;
        for (const RandomLevelSettings& b : kRandomLevelButtons) {
            Generation gen;
            b.ApplyTo(gen);
            gen.seed = 1;
            out += GenerationReport::GeneratorLevel(gen, landscape);
        }
        ExpectSameAsGolden(std::string("buttons_") + Orientation(landscape) + ".txt", out);
    }
}

TEST(GenerationGolden, DailySetsOfAWednesdayAFridayAndASunday) {
    for (bool landscape : {false, true})
        for (const char* date : {"2026-12-23", "2026-12-25", "2026-12-27"})
            ExpectSameAsGolden(std::string("daily_") + date + "_" + Orientation(landscape) + ".txt",
                               GenerationReport::Daily(*LocalDate::Parse(date), landscape));
}
