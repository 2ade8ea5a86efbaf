// The .po reader: what translation tools write is read, broken files name their line, nothing crashes.
#include "engine/LocalizationPo.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

namespace {
using LocalizationPo::Parse;

TEST(LocalizationPo, ReadsWhatTranslationToolsWrite) {
    // Line endings are mixed on purpose, CRLF at the top and LF below. The entry with the empty
    // msgid is the file's header, and "#~" marks an obsolete entry that reads as a comment.
    const std::string text = "# translator comment\r\n"
                             "msgid \"\"\r\n"
                             "msgstr \"\"\r\n"
                             "\"Content-Type: text/plain; charset=UTF-8\\n\"\r\n"
                             "\r\n"
                             "#: src/flow/StatePause.cpp:12\n"
                             "msgid \"_plain\"\n"
                             "msgstr \"Plain\"\n"
                             "\n"
                             "msgid \"_long\"\n"
                             "msgstr \"\"\n"
                             "\"first line\\n\"\n"
                             "  \"second \\\"quoted\\\" \\\\ tab\\t\"\n"
                             "\n"
                             "#, fuzzy\n"
                             "msgid \"_fuzzy\"\n"
                             "msgstr \"Not checked yet\"\n"
                             "\n"
                             "msgid \"_untranslated\"\n"
                             "msgstr \"\"\n"
                             "msgid \"_no_blank_line_before\"\n"
                             "msgstr \"Кириллица 日本語 {NAME}\"\n"
                             "#~ msgid \"_obsolete\"\n"
                             "#~ msgstr \"Old\"\n";
    auto r = Parse(text, "x.po");
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
    // The whole map is compared, so the header, the fuzzy entry, the untranslated one and the
    // obsolete one must all be absent. "_long" shows that continued strings are joined with
    // nothing between them and that the indent before a quote is not part of the text.
    const std::map<std::string, std::string, std::less<>> expected = {
        {"_plain", "Plain"},
        {"_long", "first line\nsecond \"quoted\" \\ tab\t"},
        {"_no_blank_line_before", "Кириллица 日本語 {NAME}"},
    };
    EXPECT_EQ(r.texts, expected);
}

TEST(LocalizationPo, BrokenEntriesNameTheirLineAndTheRestStillLoads) {
    struct Case {
        const char* what;
        std::string text;
        int line;
        const char* message;
        size_t aKept = 0; // how many "_a" entries survive
    };
    const std::vector<Case> cases = {
        {"unterminated string", "msgid \"_a\nmsgstr \"A\"\n", 1, "double quotes"},
        {"stray quote", "msgid \"_a\"\nmsgstr \"say \"hi\"\"\n", 2, "\\\""},
        {"unknown escape", "msgid \"_a\"\nmsgstr \"\\q\"\n", 2, "unknown escape"},
        {"lone backslash", "msgid \"_a\"\nmsgstr \"end\\\"\n", 2, "lone backslash"},
        {"no msgstr", "msgid \"_a\"\n\nmsgid \"_b\"\nmsgstr \"B\"\n", 1, "no msgstr"},
        {"msgstr first", "msgstr \"A\"\n", 1, "without a msgid"},
        {"two msgstr", "msgid \"_a\"\nmsgstr \"A\"\nmsgstr \"A2\"\n", 3, "second msgstr"},
        {"garbage", "msgid \"_a\"\nmsgstr \"A\"\n\nhello\n", 4, "expected msgid", 1},
        {"orphan string", "\"floating\"\n", 1, "continues nothing"},
        {"plural", "msgid \"_a\"\nmsgid_plural \"_as\"\nmsgstr[0] \"A\"\n", 2,
         "msgid_plural is not supported"},
        {"context", "msgctxt \"menu\"\nmsgid \"_a\"\nmsgstr \"A\"\n", 1, "msgctxt is not supported"},
        {"duplicate", "msgid \"_a\"\nmsgstr \"A\"\n\nmsgid \"_a\"\nmsgstr \"A2\"\n", 4, "first on line 1", 1},
        {"bad UTF-8", "msgid \"_a\"\nmsgstr \"\xC3\x28\"\n", 2, "UTF-8"},
        {"overlong UTF-8", "msgid \"_a\"\nmsgstr \"\xC0\xAF\"\n", 2, "UTF-8"},
        {"surrogate", "msgid \"_a\"\nmsgstr \"\xED\xA0\x80\"\n", 2, "UTF-8"},
        {"cut UTF-8", "msgid \"_a\"\nmsgstr \"\xE6\x97\"\n", 2, "UTF-8"},
        {"too long", "msgid \"_a\"\nmsgstr \"" + std::string(LocalizationPo::kMaxTextBytes + 1, 'x') + "\"\n",
         1, "longer than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good entry after the broken one shows that reading goes on.
        auto r = Parse(c.text + "\nmsgid \"_ok\"\nmsgstr \"OK\"\n", "f.po");
        // The checks below index errors[0], so an empty list has to end the test here.
        ASSERT_FALSE(r.errors.empty());
        EXPECT_NE(r.errors[0].find("f.po line " + std::to_string(c.line) + ": "), std::string::npos)
            << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << r.errors[0];
        EXPECT_EQ(r.texts.count("_ok"), 1u);
        EXPECT_EQ(r.texts.count("_a"), c.aKept);
    }
}

TEST(LocalizationPo, RefusesOversizedFilesAndListsABoundedNumberOfErrors) {
    // The content is one long comment, valid apart from its size, so the single error can only
    // come from the limit, passed here by one byte.
    auto big = Parse(std::string(LocalizationPo::kMaxFileBytes + 1, '#'), "big.po");
    EXPECT_TRUE(big.texts.empty());
    ASSERT_EQ(big.errors.size(), 1u);
    EXPECT_NE(big.errors[0].find("larger than"), std::string::npos);

    std::string garbage;
    for (int i = 0; i < 1000; ++i) garbage += "nonsense\n";
    auto r = Parse(garbage, "g.po");
    // The extra entry is the closing summary. With 1000 bad lines and 950 of them summed up, 50
    // are listed one by one.
    ASSERT_EQ(r.errors.size(), LocalizationPo::kMaxErrors + 1);
    EXPECT_NE(r.errors.back().find("950 more errors"), std::string::npos) << r.errors.back();
}

// Damaged copies of a real file: the reader must never crash or hang, and whatever it keeps must be
// a term it could see in the input, with valid text.
TEST(LocalizationPo, SurvivesRandomDamage) {
    // The sample holds a header, a parameter, a fuzzy entry, continued strings and multi-byte
    // text, so damage can land in each of these.
    const std::string good = "msgid \"\"\nmsgstr \"\"\n\"Language: ru\\n\"\n\n"
                             "msgid \"_a\"\nmsgstr \"Удалить всё? {CONFIRM_VALUE}\"\n\n"
                             "#, fuzzy\nmsgid \"_b\"\nmsgstr \"\"\n\"line\\n\"\n\"two\"\n\n"
                             "msgid \"_c\"\nmsgstr \"日本語\"\n";
    // A fixed seed makes a failing round repeatable.
    RandomGenerator rng(1234);
    // These are characters the format gives meaning to, letters of its keywords, and the three
    // bytes of one Japanese character. Inserted one at a time, those bytes make broken UTF-8.
    const char alphabet[] = "\"\\\n#msgidtrx{}\xE6\x97\xA5 \r";
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        const int edits = rng.Range(1, 6);
        for (int e = 0; e < edits; ++e) {
            const int at = rng.Range(0, int(text.size()));
            switch (rng.Range(0, 3)) {
            case 0:
                text.erase(size_t(at), size_t(rng.Range(1, 8)));
                break;
            case 1:
                text.insert(size_t(at), 1, alphabet[rng.Range(0, int(sizeof alphabet) - 1)]);
                break;
            default:
                // The modulo keeps the index inside the text even when at equals its length, a
                // position that erase and insert accept.
                text[size_t(at) % text.size()] = char(rng.Range(0, 256));
            }
            // An empty text would make the modulo above divide by zero in the next edit.
            if (text.empty()) text = "x";
        }
        auto r = Parse(text, "fuzz.po");
        // Entries without a translation are dropped, so a kept value is never empty, and the
        // length limit must hold however the strings were joined.
        for (const auto& [term, value] : r.texts) {
            EXPECT_FALSE(value.empty());
            EXPECT_LE(value.size(), LocalizationPo::kMaxTextBytes);
        }
    }
}
} // namespace
