// The tagged save-file format: typed values under string tags, one record each, read and written whole.
#pragma once
#include "engine/Storage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// A rectangular array stored row after row: cell (row, col) at index col + row * cols.
template <class T> struct Array2D {
    int32_t rows = 0, cols = 0;
    std::vector<T> cells;

    Array2D() = default;
    Array2D(int32_t r, int32_t c) : rows(r), cols(c), cells(size_t(r) * size_t(c), T{}) {}
    bool InBounds(int32_t r, int32_t c) const { return r >= 0 && c >= 0 && r < rows && c < cols; }
    T At(int32_t r, int32_t c) const { return cells[size_t(c) + size_t(r) * size_t(cols)]; }
    void Set(int32_t r, int32_t c, T value) { cells[size_t(c) + size_t(r) * size_t(cols)] = value; }
    // Changes the dimensions, keeping every cell that still fits at its (row, col).
    void Resize(int32_t r, int32_t c) {
        Array2D grown(r, c);
        for (int32_t y = 0; y < std::min(r, rows); ++y)
            for (int32_t x = 0; x < std::min(c, cols); ++x) grown.Set(y, x, At(y, x));
        *this = std::move(grown);
    }
    bool operator==(const Array2D&) const = default;
};

namespace TaggedFile {
// Record bytes.
constexpr uint8_t kRecordMarker = 0x7E;
constexpr uint8_t kCollectionArray = 0x51;
constexpr uint8_t kSeparator = 0xFF;
constexpr uint8_t kTerminator = 0x7B;
constexpr uint8_t kEncryptedFirst = 0x7F;
constexpr uint8_t kEncryptedSecond = 0x79;
// Save files are a few kilobytes; anything far larger is not one of ours.
constexpr size_t kMaxFileBytes = size_t(16) << 20;
// Longest array (each side of a 2-D one) the reader takes. Far more than any save holds, and small
// enough that what is read can always be written back under MAX_FILE_BYTES.
constexpr int32_t kMaxArrayLength = 1024;

enum class ElementType { Bool, Int32, String, Unknown };

// The hash of a type's full name over its UTF-16 code units, as the record's type field holds it.
uint32_t TypeHash(std::u16string_view fullName);
uint32_t HashOf(ElementType type);
ElementType TypeOfHash(uint32_t hash);
// The full name ("System.Boolean"), or "unknown type <hash>".
std::string TypeName(uint32_t hash);

using Value = std::variant<bool, int32_t, std::string, std::vector<bool>, std::vector<int32_t>,
                           std::vector<std::string>, Array2D<bool>, Array2D<int32_t>>;

// One record as found in the file; data is the value's bytes between the type hash and the terminator.
struct Record {
    std::string tag;
    size_t offset = 0;     // of the record marker
    size_t dataOffset = 0; // of the first data byte
    bool isCollection = false;
    uint32_t typeHash = 0;
    std::string data;
};

// Every record that could be read, in file order. Damage costs only the record it is in: reading goes
// on at the next whole record. error names the offset of the first damage and what was expected there.
struct ParseResult {
    std::vector<Record> records;
    std::string error;
    size_t errorOffset = 0;
    // The byte ranges [first, second) passed over as damaged.
    std::vector<std::pair<size_t, size_t>> skipped;
    bool Ok() const { return error.empty(); }
    // "at offset N: <error>", or "" when whole.
    std::string Describe() const;
};
ParseResult Parse(std::string_view bytes);

// The record's value; nullopt with the reason in error when its data does not match its type. A bool
// byte other than 0 or 1 reads as true; each such element is named in notes (when given).
std::optional<Value> Decode(const Record& record, std::string& error,
                            std::vector<std::string>* notes = nullptr);
// Short type label: "bool", "int", "string", "bool[3]", "bool[26,25]"...
std::string Describe(const Value& value);

// Record bytes for a value, and for a record's raw parts.
std::string EncodeRecord(std::string_view tag, const Value& value);
std::string EncodeRaw(std::string_view tag, bool isCollection, uint32_t typeHash, std::string_view data);

bool Exists(const std::string& path);
bool Delete(const std::string& path);
} // namespace TaggedFile

// Reads a save file once at construction and answers typed lookups by tag.
class TaggedFileReader {
public:
    explicit TaggedFileReader(const std::string& path);
    // Parses bytes already in memory (fuzzing, tests); the path is only used in log lines.
    TaggedFileReader(std::string_view bytes, const std::string& path);

    // Something is at the path (whether or not it could be read).
    bool Exists() const { return exists_; }
    // Something is there but could not be read at all (no permission, an I/O error, not a file): nothing
    // is known about its content, so it must be left as it is.
    bool Unreadable() const { return unreadable_; }
    // The file was read but some of its bytes are damaged (the readable records stay available).
    bool Damaged() const { return !error_.empty() && !unreadable_; }
    // What is wrong, for either of the two: "could not read PATH: reason", or "at offset N: what".
    const std::string& Error() const { return error_; }
    // A typed read failed because the tag held another type or malformed data.
    bool HadReadErrors() const { return readErrors_ > 0; }
    // A typed read succeeded but had to read odd bytes leniently (each was logged as a warning).
    bool HadReadWarnings() const { return readWarnings_ > 0; }
    const std::vector<TaggedFile::Record>& Records() const { return records_; }

    bool TagExists(std::string_view tag) const { return Find(tag) != nullptr; }
    // Each read leaves out unchanged and logs the reason when the tag is missing (quietly), holds another
    // type, or holds malformed data.
    bool Read(std::string_view tag, bool& out);
    bool Read(std::string_view tag, int32_t& out);
    bool Read(std::string_view tag, std::string& out);
    bool Read(std::string_view tag, std::vector<bool>& out);
    bool Read(std::string_view tag, Array2D<bool>& out);

private:
    void Load(std::string_view bytes);
    const TaggedFile::Record* Find(std::string_view tag) const;
    template <class T> bool ReadAs(std::string_view tag, T& out, const char* expected);
    std::string path_;
    bool exists_ = false;
    bool unreadable_ = false;
    std::string error_;
    int readErrors_ = 0;
    int readWarnings_ = 0;
    std::vector<TaggedFile::Record> records_;
};

// Collects values and replaces the file in one atomic write; records of other tags already in the file are
// kept, records of the written tags are replaced.
class TaggedFileWriter {
public:
    explicit TaggedFileWriter(std::string path);

    void Write(std::string_view tag, bool value) { Put(tag, value); }
    void Write(std::string_view tag, int32_t value) { Put(tag, value); }
    void Write(std::string_view tag, const std::string& value) { Put(tag, value); }
    void Write(std::string_view tag, const char* value) { Put(tag, std::string(value)); }
    void Write(std::string_view tag, const std::vector<bool>& value) { Put(tag, value); }
    void Write(std::string_view tag, const Array2D<bool>& value) { Put(tag, value); }

    // The bytes Commit would write.
    std::string Bytes() const;
    // Writes the file atomically. A damaged file in the way is copied aside first; a file that could not
    // be read is never written over. A failure is logged, or, when error is given, described there.
    bool Commit(Storage::WriteError* error = nullptr);

private:
    void Put(std::string_view tag, TaggedFile::Value value);
    std::string path_;
    std::vector<std::pair<std::string, std::string>> kept_;    // tag, record bytes, in file order
    std::vector<std::pair<std::string, std::string>> written_; // tag, record bytes, in write order
    bool existingDamaged_ = false;
    std::string existingUnreadable_; // why the file in the way could not be read
};
