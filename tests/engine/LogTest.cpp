// Log captures: what tests rely on to assert log lines.
#include "engine/Log.h"

#include <gtest/gtest.h>

// Pins down the two parts of Log that other tests lean on: captures, which collect entries while
// they are alive, and Escaped, which makes text printable. Captures nest, and a line reaches the
// outer one as well as the inner one.
TEST(Log, CapturesCountByTextAndLevelAndNest) {
    Log::Capture outer;
    Log::Info("Tried to push/pop multiple states in one frame.");
    {
        Log::Capture inner;
        Log::Warning("No instance of X, a temporary one is created.");
        Log::Error("Problem during the creation of X");
        EXPECT_EQ(inner.Entries().size(), 2u);
        EXPECT_EQ(inner.Count("X"), 2);
        EXPECT_EQ(inner.Count(LogLevel::Error, "X"), 1);
        EXPECT_EQ(inner.Count(LogLevel::Info, "X"), 0);
    }
    Log::Write(LogLevel::Info, "after");
    // Two lines of its own and the two written while inner existed, in the order they were logged.
    EXPECT_EQ(outer.Entries().size(), 4u);
    EXPECT_EQ(outer.Count(LogLevel::Info, "multiple states"), 1);
    EXPECT_EQ(outer.Entries()[1].level, LogLevel::Warning);
    EXPECT_EQ(outer.Entries()[3].message, "after");
    EXPECT_TRUE(outer.Contains("temporary"));
    EXPECT_FALSE(outer.Contains("absent"));
    outer.Clear();
    // An empty search text matches any entry, so zero means that the list is empty.
    EXPECT_EQ(outer.Count(""), 0);
}

TEST(Log, EscapedKeepsPrintableTextAndShowsEveryOtherByte) {
    // The string with a nul byte is given its length, 8, because a plain literal would end at the
    // nul. A backslash is doubled so that it cannot be mistaken for the start of an escape.
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain words 123", "plain words 123"},
        {"tab\there", "tab\\x09here"},
        {"\x1b[2Jclear", "\\x1B[2Jclear"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"back\\slash", "back\\\\slash"},
        {"caf\xc3\xa9 \xe2\x9c\x93", "caf\xc3\xa9 \xe2\x9c\x93"},            // well-formed UTF-8 stays
        {"bad \xc3( \xff \xed\xa0\x80", "bad \\xC3( \\xFF \\xED\\xA0\\x80"}, // broken, 0xFF, a surrogate
        {"overlong \xe0\x80\xaf", "overlong \\xE0\\x80\\xAF"},
    };
    for (const auto& c : cases) EXPECT_EQ(Log::Escaped(c.in), c.out) << c.out;
    EXPECT_EQ(Log::Escaped(std::string(500, 'x'), 10), std::string(10, 'x') + "...");
    // A text exactly as long as the limit is neither cut nor given dots.
    EXPECT_EQ(Log::Escaped("abc", 3), "abc");
}
