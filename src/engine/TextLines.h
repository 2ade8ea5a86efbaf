// Line-by-line and word-by-word reading of the game's plain-text data files.
#pragma once
#include <string_view>
#include <vector>

// Walks a text one line at a time, numbering lines from 1 for error messages. A trailing '\r' is
// dropped, so files saved with Windows line ends read the same.
class TextLines {
public:
    explicit TextLines(std::string_view text) : _Text(text) {}
    bool Next(std::string_view& line) {
        if (_Pos >= _Text.size()) return false;
        size_t end = _Text.find('\n', _Pos);
        if (end == std::string_view::npos) end = _Text.size();
        line = _Text.substr(_Pos, end - _Pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        _Pos = end + 1;
        ++_Number;
        return true;
    }
    int number() const { return _Number; }

private:
    std::string_view _Text;
    size_t _Pos = 0;
    int _Number = 0;
};

// The words of a line, split on spaces, tabs and carriage returns.
inline std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    auto blank = [&](size_t k) { return line[k] == ' ' || line[k] == '\t' || line[k] == '\r'; };
    while (i < line.size()) {
        while (i < line.size() && blank(i)) ++i;
        const size_t start = i;
        while (i < line.size() && !blank(i)) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}
