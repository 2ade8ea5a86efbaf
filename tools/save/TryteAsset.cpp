// Builds the tryte code asset: the hidden text spread over the text trytes, and the bonus trytes' codes.
#include "engine/Random.h"
#include "progress/TryteCode.h"
#include <cstdio>

namespace {
// Our message to the player who collects every text tryte; 492 characters, one per pair of text trytes.
constexpr const char* HIDDEN_TEXT =
    "every path you draw is a promise kept: it leaves one shape, visits each of its kind, and comes home to "
    "its twin. the grid never hurries you. it waits like a field under snow while you try one diagonal and "
    "then the other, and it forgives every wrong turn the moment you lift your finger. when the last cell "
    "lights up, nothing in the world has changed except you, a little. keep going. every knot ahead was tied "
    "so that a patient hand could undo it. thanks for playing and for reading this far.";
constexpr int TEXT_TRYTES = 984, BONUS_TRYTES = 15;
constexpr int32_t BONUS_SEED = 19683; // 3^9, the number of distinct codes

// The value's nine base-3 digits, most significant first.
std::vector<int32_t> Trits(int value) {
    std::vector<int32_t> out(9);
    for (int i = 8; i >= 0; --i, value /= 3) out[size_t(i)] = value % 3;
    return out;
}

std::string Name(const char* prefix, int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%03d", prefix, n);
    return text;
}
} // namespace

// Text tryte 2k carries character k of the text, tryte 2k + 1 its place k, so held clues can be put back
// in order whatever order they were won in.
TryteCode BuildTryteAsset() {
    TryteCode code;
    code.hidden_text = HIDDEN_TEXT;
    code.target_text_length = int32_t(code.hidden_text.size());
    for (int i = 0; i < TEXT_TRYTES; ++i) {
        TryteCodeObject t;
        t.id = i;
        const int k = i / 2;
        const int character =
            k < int(code.hidden_text.size()) ? static_cast<unsigned char>(code.hidden_text[size_t(k)]) : ' ';
        t.name = Name(i % 2 ? "place-" : "glyph-", k);
        t.code_grid = Trits(i % 2 ? k : character);
        code._codes.push_back(std::move(t));
    }
    RandomGenerator random(BONUS_SEED);
    for (int b = 0; b < BONUS_TRYTES; ++b) {
        TryteCodeObject t;
        t.id = TEXT_TRYTES + b;
        t._special_id = b;
        t.name = Name("bonus-", b);
        for (int i = 0; i < TryteCodeObject::GRID_SIZE * TryteCodeObject::GRID_SIZE; ++i)
            t.code_grid.push_back(random.Range(0, 3));
        code._codes.push_back(std::move(t));
    }
    return code;
}
