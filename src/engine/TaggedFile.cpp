// Reading, checking and writing tagged save-file records.
#include "engine/TaggedFile.h"

#include "engine/Log.h"
#include "engine/Storage.h"

#include <cstdio>

namespace TaggedFile {
namespace {
std::string Hex(uint8_t b) {
    char s[8];
    std::snprintf(s, sizeof s, "0x%02X", b);
    return s;
}

// Reads no further than at + 3 and checks nothing: the caller must know that four bytes are there.
// Each char goes through uint8_t first, since a signed char of 0x80 or more would otherwise spread
// its sign over the higher bytes.
uint32_t Le32(std::string_view bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}

// Lowest byte first whatever the machine's own order, so that Le32 reads it back.
void PutLe32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

// Writes the length that ReadLength reads: 7 bits per byte, lowest first, the high bit set on all
// but the last. A string of 300 bytes starts with 0xAC 0x02: 300 & 0x7F is 0x2C, plus the high
// bit, then 300 >> 7 is 2. An empty string is the single byte 0.
void PutString(std::string& out, std::string_view s) {
    uint32_t n = uint32_t(s.size());
    while (n >= 0x80) {
        out.push_back(char((n & 0x7F) | 0x80));
        n >>= 7;
    }
    out.push_back(char(n));
    out.append(s);
}

// A string length: 7 bits per byte, lowest first, at most 5 bytes and at most INT32_MAX.
bool ReadLength(std::string_view bytes, size_t& pos, uint32_t& out, std::string& error) {
    // 64 bits wide because the fifth byte is shifted by 28 and can reach bit 34; in 32 bits its
    // top would be lost and an oversized length could pass the range check below.
    uint64_t value = 0;
    for (int i = 0; i < 5; ++i) {
        if (pos >= bytes.size()) {
            error = "expected a string length, found the end of the data";
            return false;
        }
        const uint8_t b = uint8_t(bytes[pos++]);
        value |= uint64_t(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
            if (value > 0x7FFFFFFFu) {
                error = "a string length of " + std::to_string(value) + " is out of range";
                return false;
            }
            out = uint32_t(value);
            return true;
        }
    }
    error = "a string length runs over more than 5 bytes";
    return false;
}

// On success pos is past the string. On failure it may already be past the length, so a caller
// that wants to go on must keep its own position.
bool ReadString(std::string_view bytes, size_t& pos, std::string& out, std::string& error) {
    const size_t at = pos;
    uint32_t n = 0;
    if (!ReadLength(bytes, pos, n, error)) return false;
    // Compared with what remains rather than by adding n to pos, and checked before the copy, so a
    // damaged length cannot cause a huge allocation.
    if (n > bytes.size() - pos) {
        error = "a string declared as " + std::to_string(n) + " bytes at data offset " + std::to_string(at) +
                " runs past the end (" + std::to_string(bytes.size() - pos) + " bytes remain)";
        return false;
    }
    out.assign(bytes.substr(pos, n));
    pos += n;
    return true;
}

const char* ShortName(ElementType t) {
    switch (t) {
    case ElementType::Bool:
        return "bool";
    case ElementType::Int32:
        return "int";
    case ElementType::String:
        return "string";
    case ElementType::Unknown:
        break;
    }
    return "unknown";
}

// Reads one element. A bool byte other than 0 or 1 is read as true, as a binary reader of booleans does;
// odd is then set so the caller can name the element.
template <class T> bool ReadElement(std::string_view d, size_t& pos, T& out, std::string& error, bool& odd) {
    if constexpr (std::is_same_v<T, bool>) {
        // Running out of data gives false without an error text, for a bool as for an int; only
        // the string branch fills error. DecodeArray words its own message when the text is empty.
        if (pos >= d.size()) return false;
        const uint8_t b = uint8_t(d[pos++]);
        odd = b > 1;
        out = b != 0;
        return true;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (d.size() - pos < 4) return false;
        out = int32_t(Le32(d, pos));
        pos += 4;
        return true;
    } else {
        return ReadString(d, pos, out, error);
    }
}

// pos is the offset of the odd byte itself, so callers that have just read the element pass pos -
// 1.
std::string OddBool(std::string_view d, size_t pos, const std::string& element) {
    return element + " holds " + Hex(uint8_t(d[pos])) + ", not 0 or 1; read as true";
}

// The smallest number of bytes one element takes, to reject impossible counts before allocating.
template <class T> size_t MinElementBytes() {
    // A string takes at least its one length byte, even when empty.
    return std::is_same_v<T, int32_t> ? 4 : 1;
}

// The header says only that a record is an array, not its rank, so the data decides. A 1-D array
// starts with its count; a 2-D one with 2, the rows and the columns. A leading 2 fits both, so 1-D
// is tried first and must use up the data exactly. For bool the two cannot be confused: two
// elements make 4 + 2 = 6 bytes, while the 2-D header alone takes 12.
template <class T>
std::optional<Value> DecodeArray(std::string_view d, ElementType type, std::string& error,
                                 std::vector<std::string>* notes) {
    const std::string name = ShortName(type);
    if (d.size() < 4) {
        error = "array data of " + std::to_string(d.size()) + " bytes is too short for an element count";
        return std::nullopt;
    }
    // Taken as signed: a count above INT32_MAX turns negative and fails both layouts.
    const int32_t first = int32_t(Le32(d, 0));
    // A 1-D array: the count, then exactly that many elements.
    if (first >= 0 && uint64_t(first) * MinElementBytes<T>() <= d.size() - 4) {
        // The count already fits the data here; this limit comes before the reserve, so the
        // allocation is bounded too.
        if (first > kMaxArrayLength) {
            error = "a 1-D array of " + std::to_string(first) + " " + name + " is longer than the " +
                    std::to_string(kMaxArrayLength) + " allowed";
            return std::nullopt;
        }
        std::vector<T> out;
        out.reserve(size_t(first));
        // Held back until the 1-D reading has proved right. In a 2-D bool array of 3 rows, the 1-D
        // attempt takes the low byte of the row count, 3, for an odd bool, and that note must not
        // reach the caller.
        std::vector<std::string> odd;
        size_t pos = 4;
        std::string elementError;
        bool whole = true;
        for (int32_t i = 0; i < first && whole; ++i) {
            T v{};
            bool isOdd = false;
            whole = ReadElement(d, pos, v, elementError, isOdd);
            if (isOdd) odd.push_back(OddBool(d, pos - 1, "element " + std::to_string(i)));
            out.push_back(std::move(v));
        }
        // Bytes left over count against this reading as much as missing ones do.
        if (whole && pos == d.size()) {
            if (notes) notes->insert(notes->end(), odd.begin(), odd.end());
            return Value(std::move(out));
        }
        // With a leading 2 the failure is not final: the data may still be a 2-D array, which is
        // tried below.
        if (first != 2) {
            error = !elementError.empty()
                        ? elementError
                        : "a 1-D array of " + std::to_string(first) + " " + name + " does not fill its " +
                              std::to_string(d.size()) + " data bytes";
            return std::nullopt;
        }
    }
    // Got here with a count that is negative or too large for the data, or with a 2 that did not
    // work out as a 1-D array.
    if (first != 2) {
        error = "array data of " + std::to_string(d.size()) + " bytes starts with " + std::to_string(first) +
                ", which is neither an element count that fits nor the rank 2";
        return std::nullopt;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        error = "2-D arrays of string are not supported";
        return std::nullopt;
    } else {
        if (d.size() < 12) {
            error = "a 2-D array needs 12 bytes of rank and dimensions, the record holds " +
                    std::to_string(d.size());
            return std::nullopt;
        }
        const int32_t rows = int32_t(Le32(d, 4)), cols = int32_t(Le32(d, 8));
        // The size check below cannot replace this one: a huge number of rows by 0 columns needs
        // no element bytes and would match an empty rest.
        if (rows > kMaxArrayLength || cols > kMaxArrayLength) {
            error = "a 2-D array of " + std::to_string(rows) + " x " + std::to_string(cols) + " " + name +
                    " has a side longer than the " + std::to_string(kMaxArrayLength) + " allowed";
            return std::nullopt;
        }
        // Negative sides count as 0 only to keep the product and the message sensible; the test
        // that follows refuses them by themselves. A bool array of 2 x 3 needs 6 bytes here, so
        // its data is 18 bytes long.
        const uint64_t need =
            uint64_t(rows < 0 ? 0 : rows) * uint64_t(cols < 0 ? 0 : cols) * MinElementBytes<T>();
        if (rows < 0 || cols < 0 || need != d.size() - 12) {
            error = "a 2-D array of " + std::to_string(rows) + " x " + std::to_string(cols) + " " + name +
                    " needs " + std::to_string(need) + " element bytes, the record holds " +
                    std::to_string(d.size() - 12);
            return std::nullopt;
        }
        Array2D<T> out(rows, cols);
        size_t pos = 12;
        for (size_t i = 0; i < out.cells.size(); ++i) {
            T v{};
            bool isOdd = false;
            if (!ReadElement(d, pos, v, error, isOdd)) return std::nullopt;
            // Cells are stored row after row: with 3 columns, cell 7 is named [2, 1].
            if (isOdd && notes)
                notes->push_back(OddBool(d, pos - 1,
                                         "element [" + std::to_string(i / size_t(cols)) + ", " +
                                             std::to_string(i % size_t(cols)) + "]"));
            out.cells[i] = v;
        }
        return Value(std::move(out));
    }
}

// Mirrors ReadElement. A bool is written as 1 or 0, so an odd byte that was read as true becomes 1
// when its value is encoded again.
template <class T> void PutElement(std::string& out, const T& v) {
    if constexpr (std::is_same_v<T, bool>)
        out.push_back(v ? 1 : 0);
    else if constexpr (std::is_same_v<T, int32_t>)
        PutLe32(out, uint32_t(v));
    else
        PutString(out, v);
}

} // namespace

// Whatever is neither bool nor int32_t comes out as String, so pass an element type, not a vector
// or an Array2D. A new element type needs its own branch here, or it would be labelled a string in
// the file.
template <class T> constexpr ElementType TypeOf() {
    if constexpr (std::is_same_v<T, bool>)
        return ElementType::Bool;
    else if constexpr (std::is_same_v<T, int32_t>)
        return ElementType::Int32;
    else
        return ElementType::String;
}

// Rank 0 is the fallback for single values, std::string included; the two specialisations below
// give arrays their rank and element type. ReadAs, Describe and EncodeRecord choose their branch
// by it.
template <class> struct ArrayTraits {
    using Element = void;
    static constexpr int kRank = 0;
};
template <class T> struct ArrayTraits<std::vector<T>> {
    using Element = T;
    static constexpr int kRank = 1;
};
template <class T> struct ArrayTraits<Array2D<T>> {
    using Element = T;
    static constexpr int kRank = 2;
};

// Hashes the UTF-16 units of a type name, two per round, starting from the length; the sums wrap
// at 32 bits by design of unsigned arithmetic. The result is stored in each record, so changing
// any shift or step makes existing files unreadable as known types.
uint32_t TypeHash(std::u16string_view name) {
    uint32_t h = uint32_t(name.size());
    size_t i = 0;
    // Written as i + 1 < size, since size - 1 would wrap round for an empty name.
    for (; i + 1 < name.size(); i += 2) {
        h += name[i];
        const uint32_t t = (uint32_t(name[i + 1]) << 11) ^ h;
        h = (h << 16) ^ t;
        h += h >> 11;
    }
    // A name of odd length has one unit left: "System.String" has 13 units, so six rounds and this
    // step, while "System.Int32" has 12 and skips it.
    if (i < name.size()) {
        h += name[i];
        h ^= h << 11;
        h += h >> 17;
    }
    h ^= h << 3;
    h += h >> 5;
    h ^= h << 4;
    h += h >> 17;
    h ^= h << 25;
    h += h >> 6;
    return h;
}

// The hashes are computed once, on the first call, and kept for the life of the process. Unknown
// has no hash and gives 0.
uint32_t HashOf(ElementType type) {
    static const uint32_t kBoolHash = TypeHash(u"System.Boolean");
    static const uint32_t kIntHash = TypeHash(u"System.Int32");
    static const uint32_t kStringHash = TypeHash(u"System.String");
    switch (type) {
    case ElementType::Bool:
        return kBoolHash;
    case ElementType::Int32:
        return kIntHash;
    case ElementType::String:
        return kStringHash;
    case ElementType::Unknown:
        break;
    }
    return 0;
}

ElementType TypeOfHash(uint32_t hash) {
    for (ElementType t : {ElementType::Bool, ElementType::Int32, ElementType::String})
        if (HashOf(t) == hash) return t;
    return ElementType::Unknown;
}

std::string TypeName(uint32_t hash) {
    switch (TypeOfHash(hash)) {
    case ElementType::Bool:
        return "System.Boolean";
    case ElementType::Int32:
        return "System.Int32";
    case ElementType::String:
        return "System.String";
    case ElementType::Unknown:
        break;
    }
    return "unknown type " + std::to_string(hash);
}

std::string ParseResult::Describe() const {
    return Ok() ? std::string() : "at offset " + std::to_string(errorOffset) + ": " + error;
}

namespace {
// Reads the record at pos; on success pos is past it. On failure at names the offending byte. A tag
// longer than maxTag is refused, so that probing for the next record costs little.
bool ParseRecord(std::string_view bytes, size_t& pos, Record& r, std::string& what, size_t& at,
                 size_t maxTag) {
    const size_t n = bytes.size();
    // Leaves pos and r as far as the parsing got, so after a failure the caller must go back to a
    // position of its own and discard the record.
    auto fail = [&](size_t where, std::string why) {
        at = where;
        what = std::move(why);
        return false;
    };
    r.offset = pos;
    // Read without a check: pos must be below the size, which both loops in Parse ensure.
    const uint8_t marker = uint8_t(bytes[pos]);
    if (marker != kRecordMarker) return fail(pos, "expected the record marker 0x7E, found " + Hex(marker));
    ++pos;
    std::string error;
    const size_t tagAt = pos;
    uint32_t tagLength = 0;
    // The length is read ahead on a separate position, so a tag over maxTag is refused before
    // ReadString copies it.
    size_t probe = pos;
    if (!ReadLength(bytes, probe, tagLength, error)) return fail(tagAt, "in the tag: " + error);
    if (tagLength > maxTag) return fail(tagAt, "a tag of " + std::to_string(tagLength) + " bytes");
    if (!ReadString(bytes, pos, r.tag, error)) return fail(tagAt, "in the tag: " + error);
    if (n - pos < 4)
        return fail(pos, "expected the 4-byte record length, found " + std::to_string(n - pos) + " bytes");
    const uint32_t length = Le32(bytes, pos);
    // Kept so that a bad length is reported where the length stands, not at the byte after it.
    const size_t lengthAt = pos;
    pos += 4;
    if (length > n - pos)
        return fail(lengthAt, "the record length " + std::to_string(length) + " of tag \"" +
                                  Log::Escaped(r.tag) + "\" runs past the end of the file (" +
                                  std::to_string(n - pos) + " bytes remain)");
    // The length was checked against the remaining bytes, so end is within the data, and every
    // read below that stays before end is in bounds.
    const size_t end = pos + length;
    // Must come before the next line: an empty record at the very end of the file leaves no byte
    // to look at.
    if (length == 0) return fail(pos, "expected the separator 0xFF, found an empty record");
    const uint8_t kind = uint8_t(bytes[pos]);
    if (kind == kEncryptedFirst || kind == kEncryptedSecond)
        return fail(pos, "the record of tag \"" + Log::Escaped(r.tag) + "\" is encrypted (" + Hex(kind) +
                             "), which this game never writes");
    // The collection byte is optional and stands before the separator; a single value starts with
    // the separator directly.
    if (kind == kCollectionArray) {
        r.isCollection = true;
        ++pos;
    }
    if (pos >= end || uint8_t(bytes[pos]) != kSeparator)
        return fail(pos, pos >= end ? "expected the separator 0xFF, found the end of the record"
                                    : "expected the separator 0xFF, found " + Hex(uint8_t(bytes[pos])));
    ++pos;
    // Four bytes of hash and one terminator. Without this check, end - 1 could fall inside the
    // hash.
    if (end - pos < 5)
        return fail(pos, "the record of tag \"" + Log::Escaped(r.tag) +
                             "\" ends before its type hash and terminator");
    r.typeHash = Le32(bytes, pos);
    pos += 4;
    // Looked up at the end the length gives, not searched for, because the data may itself contain
    // 0x7B.
    if (uint8_t(bytes[end - 1]) != kTerminator)
        return fail(end - 1, "expected the terminator 0x7B, found " + Hex(uint8_t(bytes[end - 1])));
    r.dataOffset = pos;
    r.data.assign(bytes.substr(pos, end - 1 - pos));
    pos = end;
    return true;
}

// Longest tag taken where the reader looks for the next record after damage (every tag the game
// writes is far shorter).
constexpr size_t kMaxProbedTag = 256;
} // namespace

// Returns what could be read even when there is damage: the whole records in file order, the first
// error with its offset, and the ranges passed over. Tags are not compared, so duplicates all come
// back.
ParseResult Parse(std::string_view bytes) {
    ParseResult result;
    const size_t n = bytes.size();
    size_t pos = 0;
    while (pos < n) {
        Record r;
        std::string what;
        size_t at = 0;
        // ParseRecord moves pos even when it fails, so the search for the next record starts from
        // here.
        const size_t start = pos;
        if (ParseRecord(bytes, pos, r, what, at, SIZE_MAX)) {
            result.records.push_back(std::move(r));
            continue;
        }
        // Only the first failure is described; later ones show up as further skipped ranges.
        if (result.error.empty()) {
            result.error = std::move(what);
            result.errorOffset = at;
        }
        // Damage inside one record costs that record only: go on at the next place where a whole record
        // starts.
        size_t next = start + 1;
        for (; next < n; ++next) {
            // A marker byte can also occur inside ordinary data, so it is just a cheap filter: the
            // full parse below has to succeed as well.
            if (uint8_t(bytes[next]) != kRecordMarker) continue;
            size_t probe = next;
            Record ignored;
            std::string ignoredWhat;
            size_t ignoredAt = 0;
            if (ParseRecord(bytes, probe, ignored, ignoredWhat, ignoredAt, kMaxProbedTag)) break;
        }
        // The range runs from start up to, but not including, next; next is the file's size when
        // no further record was found. It is at least start + 1, so the outer loop moves on each
        // time and ends.
        result.skipped.push_back({start, next});
        pos = next;
    }
    return result;
}

// Succeeds only when the data is exactly one value of the type the hash names, with no bytes left
// over. Otherwise it returns nullopt with the reason in error. Odd bools are not errors; they go
// to notes when given.
std::optional<Value> Decode(const Record& record, std::string& error, std::vector<std::string>* notes) {
    const ElementType type = TypeOfHash(record.typeHash);
    const std::string_view d = record.data;
    if (type == ElementType::Unknown) {
        error = "unknown type hash " + std::to_string(record.typeHash);
        return std::nullopt;
    }
    if (record.isCollection) {
        switch (type) {
        case ElementType::Bool:
            return DecodeArray<bool>(d, type, error, notes);
        case ElementType::Int32:
            return DecodeArray<int32_t>(d, type, error, notes);
        // Unknown was turned away above, so only String is left here, as in the default further
        // down.
        default:
            return DecodeArray<std::string>(d, type, error, notes);
        }
    }
    size_t pos = 0;
    switch (type) {
    case ElementType::Bool: {
        bool v = false, odd = false;
        if (d.size() != 1 || !ReadElement(d, pos, v, error, odd)) {
            error = "a bool is 1 byte, the record holds " + std::to_string(d.size());
            return std::nullopt;
        }
        if (odd && notes) notes->push_back(OddBool(d, 0, "the value"));
        return Value(v);
    }
    case ElementType::Int32:
        if (d.size() == 4) return Value(int32_t(Le32(d, 0)));
        error = "an int is 4 bytes, the record holds " + std::to_string(d.size());
        return std::nullopt;
    default: {
        std::string s;
        if (!ReadString(d, pos, s, error)) return std::nullopt;
        if (pos != d.size()) {
            error = "a string of " + std::to_string(s.size()) + " bytes is followed by " +
                    std::to_string(d.size() - pos) + " stray bytes";
            return std::nullopt;
        }
        return Value(std::move(s));
    }
    }
}

// Gives the short form used in messages: "int", "bool[3]" for a 1-D array of three, "bool[2,3]"
// for 2 rows and 3 columns.
std::string Describe(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            using Traits = ArrayTraits<V>;
            if constexpr (Traits::kRank == 0) {
                return ShortName(TypeOf<V>());
            } else if constexpr (Traits::kRank == 1) {
                return std::string(ShortName(TypeOf<typename Traits::Element>())) + "[" +
                       std::to_string(v.size()) + "]";
            } else {
                return std::string(ShortName(TypeOf<typename Traits::Element>())) + "[" +
                       std::to_string(v.rows) + "," + std::to_string(v.cols) + "]";
            }
        },
        value);
}

// Builds the layout ParseRecord takes apart. The body comes first because its size precedes it in
// the file, and that size covers everything from the optional collection byte to the terminator.
// An int under the tag "a" has a body of 1 + 4 + 4 + 1 = 10 bytes, so the record starts 7E 01 61
// 0A 00 00 00 FF. The data is not checked against the type hash.
std::string EncodeRaw(std::string_view tag, bool isCollection, uint32_t typeHash, std::string_view data) {
    std::string body;
    if (isCollection) body.push_back(char(kCollectionArray));
    body.push_back(char(kSeparator));
    PutLe32(body, typeHash);
    body.append(data);
    body.push_back(char(kTerminator));
    std::string out(1, char(kRecordMarker));
    PutString(out, tag);
    PutLe32(out, uint32_t(body.size()));
    return out + body;
}

std::string EncodeRecord(std::string_view tag, const Value& value) {
    return std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            using Traits = ArrayTraits<V>;
            std::string data;
            if constexpr (Traits::kRank == 0) {
                PutElement(data, v);
                return EncodeRaw(tag, false, HashOf(TypeOf<V>()), data);
            } else {
                using E = typename Traits::Element;
                if constexpr (Traits::kRank == 1) {
                    PutLe32(data, uint32_t(v.size()));
                    // The element type is spelled out because going through a vector<bool> may
                    // yield proxy objects; a deduced proxy type would land in the string branch of
                    // PutElement.
                    for (const auto& e : v) PutElement<E>(data, e);
                } else {
                    // The rank that DecodeArray looks for, followed by the two sides; a 1-D array
                    // has its count in this place.
                    PutLe32(data, 2);
                    PutLe32(data, uint32_t(v.rows));
                    PutLe32(data, uint32_t(v.cols));
                    for (const auto& e : v.cells) PutElement<E>(data, e);
                }
                return EncodeRaw(tag, true, HashOf(TypeOf<E>()), data);
            }
        },
        value);
}

bool Exists(const std::string& path) {
    return Storage::FileExists(path);
}
bool Delete(const std::string& path) {
    return Storage::DeleteFile(path);
}
} // namespace TaggedFile

// ---- Reader ----

TaggedFileReader::TaggedFileReader(const std::string& path) : path_(path) {
    std::string bytes, error;
    if (!Storage::ReadFile(path, bytes, error, TaggedFile::kMaxFileBytes)) {
        // ReadFile gives exactly this word when nothing is at the path. That is the normal first
        // run: no records, no error, exists_ stays false. Any other failure marks the file
        // unreadable, which later stops a writer from replacing it.
        if (error == "missing") return;
        exists_ = true;
        unreadable_ = true;
        error_ = "could not read " + path + ": " + error;
        return;
    }
    exists_ = true;
    Load(bytes);
}

// For bytes already in memory; the path is only a name for messages, and nothing is read from it.
TaggedFileReader::TaggedFileReader(std::string_view bytes, const std::string& path) : path_(path) {
    exists_ = true;
    Load(bytes);
}

// Records and an error can both be present: after damage the whole records stay readable, and
// error_ tells what was wrong first.
void TaggedFileReader::Load(std::string_view bytes) {
    TaggedFile::ParseResult parsed = TaggedFile::Parse(bytes);
    records_ = std::move(parsed.records);
    if (!parsed.Ok()) error_ = parsed.Describe();
}

// The first record wins when a tag occurs twice, and TaggedFileWriter keeps the same one. The
// pointer leads into records_ and lasts only as long as that vector is left alone.
const TaggedFile::Record* TaggedFileReader::Find(std::string_view tag) const {
    for (const auto& r : records_)
        if (r.tag == tag) return &r;
    return nullptr;
}

// Writes to out only on success, so a caller can fill in the default beforehand and ignore the
// result. An absent tag gives false silently; a record of the wrong type or with bad data is also
// logged and counted in readErrors_.
template <class T> bool TaggedFileReader::ReadAs(std::string_view tag, T& out, const char* expected) {
    const TaggedFile::Record* r = Find(tag);
    if (!r) return false;
    using Element = typename TaggedFile::ArrayTraits<T>::Element;
    constexpr bool kWantCollection = TaggedFile::ArrayTraits<T>::kRank > 0;
    const uint32_t wantHash =
        TaggedFile::HashOf(TaggedFile::TypeOf<std::conditional_t<kWantCollection, Element, T>>());
    std::string error;
    std::vector<std::string> notes;
    std::optional<TaggedFile::Value> v;
    // The header is compared before decoding, so a wrong or unknown type is reported together with
    // the type that was expected.
    if (r->typeHash != wantHash || r->isCollection != kWantCollection) {
        error = std::string("holds ") + (r->isCollection ? "an array of " : "") +
                TaggedFile::TypeName(r->typeHash) + ", expected " + expected;
    } else if (!(v = TaggedFile::Decode(*r, error, &notes))) {
        error = "has bad data: " + error;
    } else if (!std::holds_alternative<T>(*v)) {
        // bool[] and bool[,] have the same hash and the same collection flag, so a wrong rank
        // comes to light only after decoding.
        error = "holds " + TaggedFile::Describe(*v) + ", expected " + expected;
    }
    if (!error.empty()) {
        ++readErrors_;
        Log::Error(path_ + ": tag \"" + std::string(tag) + "\" at offset " + std::to_string(r->offset) + " " +
                   error + "; it keeps its default");
        return false;
    }
    // A few lines name the odd elements; a record full of them must not flood the log.
    constexpr size_t kNamed = 5;
    const std::string where =
        path_ + ": tag \"" + std::string(tag) + "\" at offset " + std::to_string(r->offset);
    for (size_t i = 0; i < notes.size() && i < kNamed; ++i) Log::Warning(where + ": " + notes[i]);
    if (notes.size() > kNamed)
        Log::Warning(where + ": " + std::to_string(notes.size() - kNamed) + " more elements like these");
    // Counts the record once, however many odd elements it has.
    if (!notes.empty()) ++readWarnings_;
    out = std::get<T>(std::move(*v));
    return true;
}

bool TaggedFileReader::Read(std::string_view tag, bool& out) {
    return ReadAs(tag, out, "bool");
}
bool TaggedFileReader::Read(std::string_view tag, int32_t& out) {
    return ReadAs(tag, out, "int");
}
bool TaggedFileReader::Read(std::string_view tag, std::string& out) {
    return ReadAs(tag, out, "string");
}
bool TaggedFileReader::Read(std::string_view tag, std::vector<bool>& out) {
    return ReadAs(tag, out, "bool[]");
}
bool TaggedFileReader::Read(std::string_view tag, Array2D<bool>& out) {
    return ReadAs(tag, out, "bool[,]");
}

// ---- Writer ----

TaggedFileWriter::TaggedFileWriter(std::string path) : path_(std::move(path)) {
    // Reads the file as it is now, so that Commit can carry over the records the caller does not
    // Put. A missing file simply gives none.
    TaggedFileReader existing(path_);
    existingDamaged_ = existing.Damaged();
    // The text doubles as the flag: Commit refuses to write whenever it is not empty.
    if (existing.Unreadable()) existingUnreadable_ = existing.Error();
    for (const auto& r : existing.Records()) {
        bool seen = false;
        // Of records with the same tag only the first is kept, the one Find would have returned.
        for (const auto& k : kept_) seen = seen || k.first == r.tag;
        if (seen) continue;
        // Kept byte for byte, so a record of a type this build does not know survives the save.
        kept_.emplace_back(r.tag, TaggedFile::EncodeRaw(r.tag, r.isCollection, r.typeHash, r.data));
    }
}

void TaggedFileWriter::Put(std::string_view tag, TaggedFile::Value value) {
    std::string bytes = TaggedFile::EncodeRecord(tag, value);
    // The old record has to go, or the file would hold the tag twice and readers would find the
    // old value, since kept records are written first.
    for (auto it = kept_.begin(); it != kept_.end();) it = it->first == tag ? kept_.erase(it) : it + 1;
    for (auto& w : written_)
        if (w.first == tag) {
            // A second Put of a tag replaces the first in its place, so the last value wins and
            // the order stays that of the first Puts.
            w.second = std::move(bytes);
            return;
        }
    written_.emplace_back(std::string(tag), std::move(bytes));
}

// Kept records come first, then the new ones in the order they were first put; a record that was
// replaced therefore moves behind those left untouched.
std::string TaggedFileWriter::Bytes() const {
    std::string out;
    for (const auto& k : kept_) out += k.second;
    for (const auto& w : written_) out += w.second;
    return out;
}

bool TaggedFileWriter::Commit(Storage::WriteError* error) {
    // Reports the way WriteFileAtomic does: into error when given, otherwise to the log.
    auto refuse = [&](const std::string& why, Storage::WriteFault fault) {
        const std::string what = "not writing " + path_ + ": " + why;
        if (error)
            *error = {what, fault};
        else
            Log::Error(what);
        return false;
    };
    // Its content is unknown: writing would lose whatever it holds.
    if (!existingUnreadable_.empty())
        return refuse(existingUnreadable_ + ", so it is left as it is", Storage::WriteFault::Other);
    Storage::WriteFault aside = Storage::WriteFault::None;
    // The copy must be made before the write, because kept_ holds only the records that parsed and
    // the skipped bytes would be lost. When the file has been removed in the meantime there is
    // nothing to copy, and the write goes ahead.
    if (existingDamaged_ && TaggedFile::Exists(path_) && Storage::KeepAside(path_, &aside).empty())
        return refuse("the damaged file there could not be kept aside", aside);
    return Storage::WriteFileAtomic(path_, Bytes(), error);
}
