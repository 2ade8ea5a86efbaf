// The tryte code asset: the hidden text and one record per tryte with its 3 x 3 code grid.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TryteCodeObject {
    static constexpr int kGridSize = 3;

    int32_t specialId = -1;
    int32_t id = -1;
    std::string name;
    // GRID_SIZE x GRID_SIZE digits from 0 to 2, row by row.
    std::vector<int32_t> codeGrid;

    bool operator==(const TryteCodeObject&) const = default;
};

struct TryteCode {
    std::string hiddenText = "splitsignal";
    int32_t targetTextLength = 498;
    std::vector<TryteCodeObject> codes;

    // The copy shipped with the game.
    static std::string AssetPath();
    // Replaces this asset with the file's content, which must hold one record for each of the 999
    // trytes; on any error logs the file and line, and leaves this asset as it was.
    bool Load(const std::string& path);
    bool Parse(std::string_view text, std::string& error);
    // The file form Load reads.
    std::string Serialise() const;
};
