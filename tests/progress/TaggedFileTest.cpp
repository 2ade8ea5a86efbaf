// The tagged save-file format: type hashes, value round trips, keeping other tags, and damaged input.
#include "engine/TaggedFile.h"
#include "ProgressFixture.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <csignal>
#include <sys/resource.h>

namespace {
using TaggedFile::Value;

using TaggedFileTest = TempFolderTest;

// Parses the bytes and decodes the records in file order. A record that does not decode fails the
// test and is left out, so the result can be shorter than the record list; callers check the size
// before they index it.
std::vector<Value> Decoded(const std::string& bytes) {
    std::vector<Value> out;
    for (const auto& r : TaggedFile::Parse(bytes).records) {
        std::string error;
        auto v = TaggedFile::Decode(r, error);
        EXPECT_TRUE(v) << r.tag << ": " << error;
        if (v) out.push_back(*v);
    }
    return out;
}
} // namespace

TEST(TypeHash, FullTypeNamesGiveTheRecordedHashes) {
    EXPECT_EQ(TaggedFile::TypeHash(u"System.Boolean"), 2907536540u); // even number of code units
    EXPECT_EQ(TaggedFile::TypeHash(u"System.Int32"), 3802662998u);
    EXPECT_EQ(TaggedFile::TypeHash(u"System.String"), 4259967470u); // odd: the last unit on its own
    // The enum lookups have to agree with the hashes of the full type names in both directions,
    // and a hash that belongs to no known type maps to Unknown instead of failing.
    EXPECT_EQ(TaggedFile::HashOf(TaggedFile::ElementType::Bool), 2907536540u);
    EXPECT_EQ(TaggedFile::TypeOfHash(4259967470u), TaggedFile::ElementType::String);
    EXPECT_EQ(TaggedFile::TypeOfHash(12345u), TaggedFile::ElementType::Unknown);
}

TEST_F(TaggedFileTest, EveryValueKindRoundTrips) {
    // The sides differ and the set cells are off the diagonal, so a reader that swapped rows and
    // columns would not give an equal grid.
    Array2D<bool> grid(3, 4);
    grid.Set(0, 1, true);
    grid.Set(2, 3, true);
    const std::string longText(300, 'x'); // a two-byte length prefix
    TaggedFileWriter w(Path("a.sav"));
    w.Write("yes", true);
    w.Write("no", false);
    w.Write("negative", int32_t(-123456789));
    // A string literal can also convert to bool through its pointer. Reading this tag back into a
    // std::string below shows that it was stored as text.
    w.Write("empty", "");
    w.Write("utf8", std::string("d\xC3\xA9j\xC3\xA0 \xE2\x9C\x93"));
    w.Write("long", longText);
    w.Write("row", std::vector<bool>{true, false, true});
    w.Write("no rows", std::vector<bool>{});
    w.Write("grid", grid);
    // With no rows there are no cells to store, but the width of 25 still has to come back from
    // the stored dimensions.
    w.Write("empty grid", Array2D<bool>(0, 25));
    ASSERT_TRUE(w.Commit());

    TaggedFileReader r(Path("a.sav"));
    ASSERT_TRUE(r.Exists());
    ASSERT_FALSE(r.Damaged()) << r.Error();
    // The starting values differ from the expected ones (false for true, true for false,
    // "unchanged" for the empty string, one element for none), so a Read that returned true
    // without assigning would be noticed.
    bool b1 = false, b2 = true;
    int32_t i = 0;
    std::string s1 = "unchanged", s2, s3;
    std::vector<bool> row, none{true};
    Array2D<bool> g, eg;
    EXPECT_TRUE(r.Read("yes", b1) && r.Read("no", b2) && r.Read("negative", i));
    EXPECT_TRUE(r.Read("empty", s1) && r.Read("utf8", s2) && r.Read("long", s3));
    EXPECT_TRUE(r.Read("row", row) && r.Read("no rows", none) && r.Read("grid", g) &&
                r.Read("empty grid", eg));
    EXPECT_TRUE(b1);
    EXPECT_FALSE(b2);
    EXPECT_EQ(i, -123456789);
    EXPECT_EQ(s1, "");
    EXPECT_EQ(s2, "d\xC3\xA9j\xC3\xA0 \xE2\x9C\x93");
    EXPECT_EQ(s3, longText);
    EXPECT_EQ(row, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(g, grid);
    EXPECT_EQ(eg.rows, 0);
    EXPECT_EQ(eg.cols, 25);
    EXPECT_FALSE(r.HadReadErrors());
}

TEST_F(TaggedFileTest, ASaveReplacesItsTagsAndKeepsTheOthers) {
    {
        TaggedFileWriter w(Path("a.sav"));
        w.Write("kept", int32_t(7));
        w.Write("replaced", false);
        w.Write("kept too", "text");
        ASSERT_TRUE(w.Commit());
    }
    // A tag of a type this build does not know survives byte for byte.
    const std::string foreign = TaggedFile::EncodeRaw("foreign", false, 99, "\x01\x02");
    // A save file is plain records back to back with no header or total count, so appending one
    // encoded record gives another valid file.
    WriteBytes(Path("a.sav"), ReadBytes(Path("a.sav")) + foreign);
    {
        TaggedFileWriter w(Path("a.sav"));
        w.Write("replaced", true);
        w.Write("new", int32_t(1));
        w.Write("replaced", true); // written twice in one save: still one record
        ASSERT_TRUE(w.Commit());
    }
    const auto records = TaggedFile::Parse(ReadBytes(Path("a.sav"))).records;
    std::vector<std::string> tags;
    for (const auto& rec : records) tags.push_back(rec.tag);
    // Tags that the save did not write keep their file order and come first; the written ones
    // follow in the order of their first Write. So "replaced" moves from second place to behind
    // "foreign".
    EXPECT_EQ(tags, (std::vector<std::string>{"kept", "kept too", "foreign", "replaced", "new"}));
    EXPECT_NE(ReadBytes(Path("a.sav")).find(foreign), std::string::npos);
    TaggedFileReader r(Path("a.sav"));
    bool replaced = false;
    int32_t kept = 0;
    EXPECT_TRUE(r.Read("replaced", replaced) && replaced);
    EXPECT_TRUE(r.Read("kept", kept));
    EXPECT_EQ(kept, 7);
}

// A first start has no save yet, so a missing file must not raise the damage flag; looking up a
// tag in it simply finds nothing.
TEST_F(TaggedFileTest, AMissingFileIsEmptyNotDamaged) {
    TaggedFileReader r(Path("none.sav"));
    EXPECT_FALSE(r.Exists());
    EXPECT_FALSE(r.Damaged());
    EXPECT_FALSE(r.TagExists("tavo_ismuted"));
}

TEST(TaggedFileParse, DamageIsNamedByOffsetAndWhatWasExpected) {
    // The record is 17 bytes long. The offsets used below follow from its layout: tag length at 1,
    // record length at 6 to 9, separator at 10, hash at 11 to 14, value at 15 and terminator at
    // 16.
    const std::string good = TaggedFile::EncodeRecord("flag", true); // 7e 04 'flag' len(4) ff hash(4) 01 7b
    std::string huge = good;
    // The length is little-endian: F0 FF FF 7F is 0x7FFFFFF0, or 2147483632. It still fits a
    // signed 32-bit number, so the parser has to compare it with the bytes that remain, without
    // overflowing when it adds it to an offset.
    huge.replace(6, 4, std::string("\xF0\xFF\xFF\x7F", 4));
    std::string encrypted = good;
    encrypted[10] = char(0x7F);
    std::string noSeparator = good;
    noSeparator[10] = char(0x00);
    std::string noTerminator = good;
    noTerminator.back() = char(0x7C);
    // The tag length is stored in groups of seven bits, low group first. These five bytes give
    // 0xFFFFFFFF, which is outside the range of a signed length.
    std::string longTag = "\x7E\xFF\xFF\xFF\xFF\x0F";
    // The literal is split because a, b and c are hex digits and would otherwise be read as part
    // of the \x40 escape. The tag claims 64 bytes and three are there.
    std::string tagPastEnd = "\x7E\x40"
                             "abc";
    struct Case {
        const char* name;
        std::string bytes;
        size_t offset;
        const char* says;
    } cases[] = {
        {"wrong marker", good + std::string(1, '\0'), good.size(),
         "expected the record marker 0x7E, found 0x00"},
        {"huge declared length", huge, 6, "record length 2147483632 of tag \"flag\" runs past the end"},
        {"encrypted record", encrypted, 10, "encrypted (0x7F)"},
        {"missing separator", noSeparator, 10, "expected the separator 0xFF, found 0x00"},
        {"missing terminator", noTerminator, good.size() - 1, "expected the terminator 0x7B, found 0x7C"},
        {"tag length out of range", longTag, 1, "in the tag: a string length of"},
        {"tag past the end", tagPastEnd, 1, "declared as 64 bytes"},
        {"length cut short", good.substr(0, 8), 6, "expected the 4-byte record length, found 2 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TaggedFile::ParseResult p = TaggedFile::Parse(c.bytes);
        ASSERT_FALSE(p.Ok());
        EXPECT_EQ(p.errorOffset, c.offset);
        EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
        EXPECT_NE(p.Describe().find("at offset " + std::to_string(c.offset)), std::string::npos);
    }
    // What came before the damage is still there.
    const TaggedFile::ParseResult p = TaggedFile::Parse(good + good + std::string(1, '\0'));
    EXPECT_EQ(p.records.size(), 2u);
}

TEST(TaggedFileParse, DamageInsideOneRecordCostsThatRecordOnly) {
    const std::string first = TaggedFile::EncodeRecord("first", int32_t(1));
    const std::string second = TaggedFile::EncodeRecord("second", std::string("two"));
    const std::string third = TaggedFile::EncodeRecord("third", true);
    std::string huge = second, noSeparator = second, noTerminator = second;
    // The sum walks over the marker, the one-byte tag length and the six letters of "second" to
    // the record length at offset 8. The separator comes four bytes later, at 12.
    huge.replace(1 + 1 + 6, 4, std::string("\xF0\xFF\xFF\x7F", 4));
    noSeparator[1 + 1 + 6 + 4] = 'x';
    noTerminator.back() = 'x';
    // After damage the parser has to find the next real record by itself. In the last case a lone
    // 0x7E is not enough to resume on: each stray one is followed by another 0x7E, which reads as
    // a tag length of 126, far more than the bytes left.
    struct Case {
        const char* name;
        std::string middle;
        size_t skipped; // bytes passed over
    } cases[] = {
        {"declared length past the end", huge, huge.size()},
        {"separator missing", noSeparator, noSeparator.size()},
        {"terminator missing", noTerminator, noTerminator.size()},
        {"stray bytes between records", "\x01\x02\x7E\x7E", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = TaggedFile::Parse(first + c.middle + third);
        EXPECT_FALSE(p.Ok());
        ASSERT_EQ(p.records.size(), 2u);
        EXPECT_EQ(p.records[0].tag, "first");
        EXPECT_EQ(p.records[1].tag, "third");
        EXPECT_EQ(p.records[1].offset, first.size() + c.middle.size());
        ASSERT_EQ(p.skipped.size(), 1u);
        // A skipped range is a pair of offsets, start included and end excluded, so it ends
        // exactly where "third" begins. One damaged stretch gives one range, however many bytes
        // were tried on the way.
        EXPECT_EQ(p.skipped[0], std::make_pair(first.size(), first.size() + c.skipped));
    }
}

TEST(TaggedFileParse, EveryCutOfTheReferenceKeepsTheWholeRecordsBeforeIt) {
    const std::string full = ReferenceSave();
    const auto all = TaggedFile::Parse(full);
    ASSERT_TRUE(all.Ok()) << all.Describe();
    ASSERT_EQ(all.records.size(), 11u);
    // A record ends where the next one starts, and the last one ends with the file. This holds
    // because the reference parses without damage, which was asserted above.
    std::vector<size_t> ends;
    for (size_t i = 0; i < all.records.size(); ++i)
        ends.push_back(i + 1 < all.records.size() ? all.records[i + 1].offset : full.size());
    // The full length is left out, so the last record is incomplete in all of these cuts. The
    // search for a next record inside the cut tail must not invent one, or the count would exceed
    // the whole records.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        const auto p = TaggedFile::Parse(std::string_view(full).substr(0, cut));
        const size_t whole =
            size_t(std::count_if(ends.begin(), ends.end(), [&](size_t e) { return e <= cut; }));
        // A cut exactly between two records looks like a shorter valid file and cannot be reported
        // as damage; the same goes for empty input.
        const bool atBoundary = cut == 0 || std::find(ends.begin(), ends.end(), cut) != ends.end();
        ASSERT_EQ(p.records.size(), whole) << "cut at " << cut;
        ASSERT_EQ(p.Ok(), atBoundary) << "cut at " << cut;
        if (!p.Ok()) {
            ASSERT_LE(p.errorOffset, cut);
        }
    }
}

TEST(TaggedFileParse, RandomBytesNeverCrashAndStayInBounds) {
    // The fixed seed repeats the same inputs on each run, so a failing round can be reproduced.
    RandomGenerator random(2026);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(size_t(random.Range(0, 64)), '\0');
        for (char& c : bytes) c = char(random.Range(0, 256));
        // Half the rounds start like a record so the reader gets past the marker.
        if (round % 2 && !bytes.empty()) bytes[0] = char(0x7E);
        const auto p = TaggedFile::Parse(bytes);
        if (!p.Ok()) {
            ASSERT_LE(p.errorOffset, bytes.size());
        }
        for (const auto& r : p.records) {
            std::string error;
            // The result is ignored on purpose: random data may decode or be refused, and the test
            // asks just that the call returns.
            TaggedFile::Decode(r, error);
        }
    }
}

TEST(TaggedFileDecode, DataThatDoesNotFitItsTypeIsReported) {
    const uint32_t boolHash = TaggedFile::HashOf(TaggedFile::ElementType::Bool);
    const uint32_t intHash = TaggedFile::HashOf(TaggedFile::ElementType::Int32);
    const uint32_t string = TaggedFile::HashOf(TaggedFile::ElementType::String);
    // Collection data starts with a little-endian 32-bit number, either the element count or the
    // rank 2 followed by two dimensions. The cases check the sizes against the bytes present and
    // against the limit: D0 07 is 2000 elements, all of them there but over 1024, while 2147483647
    // x 0 needs no cell bytes at all, so a check of the byte count alone would let it through.
    struct Case {
        const char* name;
        bool collection;
        uint32_t hash;
        std::string data;
        const char* says;
    } cases[] = {
        {"bool of 2", false, boolHash, "\x01\x01", "a bool is 1 byte"},
        {"short int", false, intHash, "\x01\x02", "an int is 4 bytes"},
        {"string too long", false, string,
         "\x05"
         "ab",
         "declared as 5 bytes"},
        {"string with stray bytes", false, string,
         "\x01"
         "ab",
         "stray bytes"},
        {"unknown type", false, 42, "\x01", "unknown type hash 42"},
        {"array count too large", true, boolHash, std::string("\xFF\xFF\xFF\x0F", 4) + "\x01",
         "neither an element count that fits nor the rank 2"},
        {"2-D dimensions do not fit", true, boolHash,
         std::string("\x02\0\0\0\xE8\x03\0\0\xE8\x03\0\0\x01", 13), "a 2-D array of 1000 x 1000 bool needs"},
        // An empty array of huge rows would be grown to the campaign's width and eat all memory.
        {"2-D side too long", true, boolHash, std::string("\x02\0\0\0\xFF\xFF\xFF\x7F\0\0\0\0", 12),
         "has a side longer than the 1024 allowed"},
        {"1-D array too long", true, boolHash, std::string("\xD0\x07\0\0", 4) + std::string(2000, '\x01'),
         "longer than the 1024 allowed"},
        {"negative dimension", true, boolHash, std::string("\x02\0\0\0\xFF\xFF\xFF\xFF\x01\0\0\0", 12),
         "-1 x 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is filled in by hand, without Parse, so that the data reaches Decode with no
        // marker, length or terminator check before it.
        TaggedFile::Record r;
        r.isCollection = c.collection;
        r.typeHash = c.hash;
        r.data = c.data;
        std::string error;
        EXPECT_FALSE(TaggedFile::Decode(r, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(TaggedFileDecode, BoolBytesOtherThanZeroOrOneReadAsTrueAndAreNamed) {
    auto boolRecord = [](bool collection, std::string data) {
        TaggedFile::Record r;
        r.isCollection = collection;
        r.typeHash = TaggedFile::HashOf(TaggedFile::ElementType::Bool);
        r.data = std::move(data);
        return r;
    };
    const TaggedFile::Record single = boolRecord(false, "\x02");
    const TaggedFile::Record row = boolRecord(true, std::string("\x03\0\0\0\0\x05\x01", 7));
    // The lengths are passed explicitly because the data contains zero bytes. After the rank and
    // the dimensions 2 x 3 come the cells row by row, 00 01 00 and 01 00 FF, so the last byte is
    // element [1, 2].
    const TaggedFile::Record grid =
        boolRecord(true, std::string("\x02\0\0\0\x02\0\0\0\x03\0\0\0\0\x01\0\x01\0\xFF", 18));
    struct Case {
        const char* name;
        // The cases hold references to the records declared above, which therefore have to outlive
        // the array.
        const TaggedFile::Record& record;
        Value value;
        std::vector<std::string> notes;
    } cases[] = {
        {"single", single, true, {"the value holds 0x02, not 0 or 1; read as true"}},
        {"1-D",
         row,
         std::vector<bool>{false, true, true},
         {"element 1 holds 0x05, not 0 or 1; read as true"}},
        {"2-D",
         grid,
         [] {
             Array2D<bool> g(2, 3);
             g.Set(0, 1, true);
             g.Set(1, 0, true);
             g.Set(1, 2, true);
             return Value(g);
         }(),
         {"element [1, 2] holds 0xFF, not 0 or 1; read as true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::vector<std::string> notes;
        const auto v = TaggedFile::Decode(c.record, error, &notes);
        ASSERT_TRUE(v) << error;
        EXPECT_EQ(*v, c.value);
        EXPECT_EQ(notes, c.notes);
    }
}

TEST_F(TaggedFileTest, OddBoolBytesAreLoggedByTagAndIndexWithoutFloodingTheLog) {
    // 0x19 is 25, so the header of 12 bytes announces 2 x 25 cells and 50 bytes follow. The loop
    // then gives the first nine cells the values 0x10 to 0x18.
    std::string data = std::string("\x02\0\0\0\x02\0\0\0\x19\0\0\0", 12) + std::string(50, '\x01');
    for (int i = 0; i < 9; ++i) data[12 + size_t(i)] = char(0x10 + i);
    WriteBytes(Path("a.sav"),
               TaggedFile::EncodeRaw("grid", true, TaggedFile::HashOf(TaggedFile::ElementType::Bool), data));
    Log::Capture capture;
    TaggedFileReader r(Path("a.sav"));
    Array2D<bool> grid;
    ASSERT_TRUE(r.Read("grid", grid));
    // Odd bytes count as true, so the read succeeds with all 50 cells set and raises the warning
    // flag, not the error flag.
    EXPECT_EQ(std::count(grid.cells.begin(), grid.cells.end(), true), 50);
    EXPECT_TRUE(r.HadReadWarnings());
    EXPECT_FALSE(r.HadReadErrors());
    EXPECT_EQ(capture.Count(LogLevel::Warning, "a.sav: tag \"grid\" at offset 0: element [0, 0] holds 0x10"),
              1);
    // Five elements are named, [0, 0] to [0, 4], and the other four of the nine share one closing
    // line, which makes six warnings in all.
    EXPECT_EQ(capture.Count(LogLevel::Warning, "element [0, 4] holds 0x14"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "4 more elements like these"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, ""), 6);
}

TEST_F(TaggedFileTest, AReadOfTheWrongTypeLogsAndKeepsTheValue) {
    TaggedFileWriter w(Path("a.sav"));
    w.Write("flag", int32_t(1));
    // The element type is the one the reader wants, but the array has one dimension and the read
    // asks for two; that alone must make it fail.
    w.Write("grid", std::vector<bool>{true});
    ASSERT_TRUE(w.Commit());
    Log::Capture capture;
    TaggedFileReader r(Path("a.sav"));
    bool flag = true;
    Array2D<bool> grid(1, 1);
    EXPECT_FALSE(r.Read("flag", flag));
    EXPECT_FALSE(r.Read("grid", grid));
    EXPECT_TRUE(flag);
    EXPECT_EQ(grid.rows, 1);
    EXPECT_TRUE(r.HadReadErrors());
    EXPECT_EQ(capture.Count(LogLevel::Error, "tag \"flag\" at offset 0 holds System.Int32, expected bool"),
              1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "holds bool[1], expected bool[,]"), 1);
}

TEST_F(TaggedFileTest, AFailedWriteLeavesThePreviousFileWhole) {
    {
        TaggedFileWriter w(Path("a.sav"));
        w.Write("value", "first");
        ASSERT_TRUE(w.Commit());
    }
    const std::string before = ReadBytes(Path("a.sav"));
    // The disk fills up part way through: the file-size limit makes the write stop short.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the file-size limit raises SIGXFSZ, which ends the process by default. Ignoring
    // it first makes the write fail with an error that the code under test can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Lowering just the soft limit allows it to be raised again without special rights. The
    // 200-character value cannot fit in 40 bytes.
    small.rlim_cur = 40;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Log::Capture capture;
    TaggedFileWriter w(Path("a.sav"));
    w.Write("value", std::string(200, 'y'));
    const bool written = w.Commit();
    // The limit applies to the whole process, so it is restored before the checks; otherwise later
    // tests, or output sent to a file, would run into it.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(Path("a.sav")), before);
    EXPECT_FALSE(std::filesystem::exists(Path("a.sav.tmp")));
    EXPECT_EQ(capture.Count(LogLevel::Error, "could not write " + Path("a.sav") + " (write)"), 1);

    // Here the failure comes one step earlier: in a missing folder no file can be created at all,
    // so the message names (create) instead of (write).
    TaggedFileWriter nowhere(Path("missing/a.sav"));
    nowhere.Write("value", true);
    EXPECT_FALSE(nowhere.Commit());
    EXPECT_EQ(capture.Count(LogLevel::Error, "could not write " + Path("missing/a.sav") + " (create)"), 1);
}

TEST_F(TaggedFileTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    // A folder under the save's name cannot be read as a file, even by root, which makes this case
    // independent of the user who runs the tests.
    std::filesystem::create_directory(Path("a.sav"));
    TaggedFileReader r(Path("a.sav"));
    EXPECT_TRUE(r.Exists());
    EXPECT_TRUE(r.Unreadable());
    EXPECT_FALSE(r.Damaged());
    TaggedFileWriter w(Path("a.sav"));
    w.Write("value", true);
    Storage::WriteError error;
    // Commit needs the old content to carry over the tags it does not write. When that content
    // cannot be read, writing would drop them unseen, so it refuses and gives the reason.
    EXPECT_FALSE(w.Commit(&error));
    EXPECT_EQ(error.what, "not writing " + Path("a.sav") + ": could not read " + Path("a.sav") +
                              ": it is a folder, not a file, so it is left as it is");
    EXPECT_TRUE(std::filesystem::is_directory(Path("a.sav")));
    EXPECT_FALSE(std::filesystem::exists(Path("a.sav.bad")));
}

TEST_F(TaggedFileTest, ADamagedFileIsKeptAsideBeforeAWrite) {
    const std::string damaged = TaggedFile::EncodeRecord("kept", int32_t(5)) + "\x01\x02";
    WriteBytes(Path("a.sav"), damaged);
    TaggedFileWriter w(Path("a.sav"));
    w.Write("new", true);
    // Unlike an unreadable file, a damaged one does not block the save: the old bytes are copied
    // aside whole, stray ones included, and the new file is built from the records that could be
    // read.
    ASSERT_TRUE(w.Commit());
    EXPECT_EQ(ReadBytes(Path("a.sav.bad")), damaged);
    TaggedFileReader r(Path("a.sav"));
    EXPECT_FALSE(r.Damaged());
    EXPECT_TRUE(r.TagExists("kept")); // the readable part is carried over
    EXPECT_TRUE(r.TagExists("new"));
}

TEST(TaggedFileCorpus, EveryCommittedFuzzInputIsReadSafely) {
    const std::filesystem::path corpus = std::filesystem::path(TAVO_TEST_DIR) / ".." / "fuzz" / "corpus";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = ReadBytes(entry.path().string());
        TaggedFileReader reader(bytes, entry.path().string());
        const auto p = TaggedFile::Parse(bytes);
        EXPECT_EQ(p.records.size(), reader.Records().size());
        if (!p.Ok()) {
            EXPECT_LE(p.errorOffset, bytes.size());
        }
        size_t last = 0;
        for (const auto& r : p.records) {
            EXPECT_GE(r.offset, last);
            EXPECT_LE(r.dataOffset + r.data.size(), bytes.size());
            // Adding one makes the next check strict: after a record at offset 0 the next must
            // start at 1 or later, so two records cannot share an offset.
            last = r.offset + 1;
            std::string error;
            TaggedFile::Decode(r, error);
        }
        ++files;
    }
    // A lower bound on the count keeps an emptied corpus folder from passing without having tested
    // anything.
    EXPECT_GE(files, 5);
}

TEST(TaggedFileRecord, EncodingFollowsTheRecordLayout) {
    // marker, tag "ab", length 7, separator, bool hash (2907536540 = 0xAD4D7C9C), value, terminator.
    const std::string expected("\x7E\x02"
                               "ab"
                               "\x07\0\0\0"
                               "\xFF\x9C\x7C\x4D\xAD"
                               "\x01"
                               "\x7B",
                               15);
    EXPECT_EQ(TaggedFile::EncodeRecord("ab", true), expected);
    const auto values = Decoded(expected);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(std::get<bool>(values[0]), true);
}
