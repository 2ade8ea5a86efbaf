// Builds the tryte code asset: the hidden text spread over the text trytes, and the bonus trytes' codes.
#include "engine/Random.h"
#include "progress/TryteCode.h"
#include <cstdio>

namespace {
// Our message to the player who collects every text tryte; 492 characters, one per pair of text trytes.
constexpr const char* kHiddenText =
    "every path you draw is a promise kept: it leaves one shape, visits each of its kind, and comes home to "
    "its twin. the grid never hurries you. it waits like a field under snow while you try one diagonal and "
    "then the other, and it forgives every wrong turn the moment you lift your finger. when the last cell "
    "lights up, nothing in the world has changed except you, a little. keep going. every knot ahead was tied "
    "so that a patient hand could undo it. thanks for playing and for reading this far.";
constexpr int kTextTrytes = 984, kBonusTrytes = 15;
constexpr int32_t kBonusSeed = 19683; // 3^9, the number of distinct codes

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
    code.hiddenText = kHiddenText;
    code.targetTextLength = int32_t(code.hiddenText.size());
    for (int i = 0; i < kTextTrytes; ++i) {
        TryteCodeObject t;
        t.id = i;
        const int k = i / 2;
        const int character =
            k < int(code.hiddenText.size()) ? static_cast<unsigned char>(code.hiddenText[size_t(k)]) : ' ';
        t.name = Name(i % 2 ? "place-" : "glyph-", k);
        t.codeGrid = Trits(i % 2 ? k : character);
        code.codes.push_back(std::move(t));
    }
    RandomGenerator random(kBonusSeed);
    for (int b = 0; b < kBonusTrytes; ++b) {
        TryteCodeObject t;
        t.id = kTextTrytes + b;
        t.specialId = b;
        t.name = Name("bonus-", b);
        for (int i = 0; i < TryteCodeObject::kGridSize * TryteCodeObject::kGridSize; ++i)
            t.codeGrid.push_back(random.Range(0, 3));
        code.codes.push_back(std::move(t));
    }
    return code;
}
