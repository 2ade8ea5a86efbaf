// The text form of a save file: one line per tag, arrays as rows of 0 and 1; damage is named by offset.
#include "engine/TaggedFile.h"

#include <cstdio>
#include <string>

namespace {
// Turns the bytes of a tagged file into a printable listing and collects a description of whatever
// is wrong with them. Dump parses the bytes into records, decodes each one and has ValueText write
// its value, which in turn uses Element for array items and Quote for text. A record that cannot
// be decoded stays in the listing as unreadable, so one bad record does not hide those after it.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    // Read as unsigned, bytes from 0x80 up pass through unchanged, so UTF-8 text stays readable;
    // as a signed char they would be negative and be escaped as control characters. A newline
    // comes out as \x0A.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

template <class T> std::string Element(const T& v) {
    if constexpr (std::is_same_v<T, bool>)
        return v ? "1" : "0";
    else if constexpr (std::is_same_v<T, int32_t>)
        return std::to_string(v);
    else
        return Quote(v);
}

std::string ValueText(const TaggedFile::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, int32_t>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                return Quote(v);
            } else if constexpr (std::is_same_v<V, std::vector<bool>> ||
                                 std::is_same_v<V, std::vector<int32_t>> ||
                                 std::is_same_v<V, std::vector<std::string>>) {
                std::string row;
                const bool packed = std::is_same_v<V, std::vector<bool>>;
                for (size_t i = 0; i < v.size(); ++i) {
                    if (i && !packed) row += " ";
                    // The cast gives Element a plain bool even where the library's vector<bool>
                    // hands out a proxy object, which would match neither of Element's first two
                    // cases.
                    row += Element(typename V::value_type(v[i]));
                }
                return "\n  " + row;
            } else {
                std::string out;
                const bool packed = std::is_same_v<V, Array2D<bool>>;
                for (int32_t r = 0; r < v.rows; ++r) {
                    out += "\n  ";
                    for (int32_t c = 0; c < v.cols; ++c) {
                        if (c && !packed) out += " ";
                        out += Element(v.At(r, c));
                    }
                }
                return out;
            }
        },
        value);
}
} // namespace

std::string Dump(const std::string& bytes, std::string& damage) {
    const TaggedFile::ParseResult parsed = TaggedFile::Parse(bytes);
    std::string out;
    for (const TaggedFile::Record& r : parsed.records) {
        std::string error;
        std::optional<TaggedFile::Value> v = TaggedFile::Decode(r, error);
        out += "@" + std::to_string(r.offset) + " " + Quote(r.tag) + " ";
        if (v) {
            // Array rows bring their own leading newline, so only other text needs a space before
            // it. An array without rows gives an empty string, whose text[0] is '\0'.
            const std::string text = ValueText(*v);
            out += TaggedFile::Describe(*v) + (text[0] == '\n' ? "" : " ") + text + "\n";
        } else {
            out += "(" + TaggedFile::TypeName(r.typeHash) + ") unreadable\n";
            // Each entry ends in a newline, which DumpCommand relies on to split them.
            damage += "tag " + Quote(r.tag) + " of the record at offset " + std::to_string(r.offset) +
                      ", data at offset " + std::to_string(r.dataOffset) + ": " + error + "\n";
        }
    }
    if (!parsed.Ok()) damage += "damaged " + parsed.Describe() + "\n";
    out += std::to_string(parsed.records.size()) + " records, " + std::to_string(bytes.size()) + " bytes\n";
    return out;
}
