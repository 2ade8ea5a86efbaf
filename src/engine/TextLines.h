// Line-by-line and word-by-word reading of the game's plain-text data files.
#pragma once
#include <string_view>
#include <vector>

// Walks a text one line at a time, numbering lines from 1 for error messages. A trailing '\r' is
// dropped, so files saved with Windows line ends read the same.
class TextLines {
public:
    explicit TextLines(std::string_view text) : text_(text) {}
    bool Next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos_ = end + 1;
        ++number_;
        return true;
    }
    int Number() const { return number_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
    int number_ = 0;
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
