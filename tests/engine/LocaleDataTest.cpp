// The shipped texts: every language reads cleanly, has every term, and keeps every parameter.
#include "engine/Localization.h"
#include "engine/Log.h"
#include "generation/DailySchedule.h"
#include "render/PaletteFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {
TEST(LocaleData, EveryLanguageHasEveryTermWithItsParameters) {
    const auto& english = Localization::Table(Localization::kEnglish);
    // An almost empty English table would let the loops below pass without checking much, so the
    // test stops here in that case.
    ASSERT_GT(english.size(), 20u);
    for (const Localization::Language& language : Localization::Languages()) {
        SCOPED_TRACE(language.name);
        // The streamed message is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(Localization::TableErrors(language.name).empty())
            << Localization::TableErrors(language.name).front();
        const auto& table = Localization::Table(language.name);
        for (const auto& [term, text] : english) {
            auto it = table.find(term);
            if (it == table.end()) {
                ADD_FAILURE() << "missing term " << term;
                continue;
            }
            // A translation may put its parameters in another order, so both lists are sorted
            // before they are compared.
            auto expected = Localization::ParameterNames(text),
                 got = Localization::ParameterNames(it->second);
            std::sort(expected.begin(), expected.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expected) << "parameters of " << term << ": " << it->second;
        }
        // The loop above finds terms a language lacks; this one goes the other way and finds terms
        // English lacks.
        for (const auto& [term, text] : table)
            EXPECT_TRUE(english.count(term)) << term << " has no English text, so no screen asks for it";
    }
}

TEST(LocaleData, EachLanguageNamesItselfDifferently) {
    std::set<std::string> names;
    for (const Localization::Language& language : Localization::Languages())
        names.insert(Localization::GetTranslation("_language_name", language.name));
    // Equal names collapse in the set. A language without its own "_language_name" would fall back
    // to the English text, and so also make the set too small.
    EXPECT_EQ(names.size(), Localization::Languages().size());
}

// Terms named by the game's code and data, not by a screen: they must be in the English table.
TEST(LocaleData, TermsOfTheDaysAndPalettesExist) {
    // The days are copied into a vector so that palette names can join them and one loop can check
    // them all.
    std::vector<std::string> terms(std::begin(DailySchedule::kDays), std::end(DailySchedule::kDays));
    Log::Capture quiet;
    for (const Palette& p : PaletteFile::Load(PaletteFile::DefaultPath())) terms.push_back(p.name);
    terms.push_back("palette_name_fallback");
    const auto& english = Localization::Table(Localization::kEnglish);
    for (const std::string& term : terms) EXPECT_TRUE(english.count(term)) << term;
}
} // namespace
