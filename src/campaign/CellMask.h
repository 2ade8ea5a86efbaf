// A fixed-size set of cell indices held in 64-bit words, with the shifts the solver's floods need.
#pragma once
#include <array>
#include <cstdint>

// Holds index i as bit i & 63 of word i >> 6, so index 70 is bit 6 of word 1. Indices are not
// range checked and must lie in 0 to BITS - 1. The mask knows nothing of board width or cell
// count, so callers must deal with row edges and unused high bits themselves.
template <int WORDS> struct CellMask {
    static constexpr int BITS = 64 * WORDS;
    std::array<uint64_t, WORDS> w{};

    static CellMask One(int i) {
        CellMask m;
        m.Set(i);
        return m;
    }
    bool Test(int i) const { return (w[size_t(i >> 6)] >> (i & 63)) & 1; }
    void Set(int i) { w[size_t(i >> 6)] |= uint64_t(1) << (i & 63); }
    void Reset(int i) { w[size_t(i >> 6)] &= ~(uint64_t(1) << (i & 63)); }
    bool Any() const {
        for (uint64_t x : w)
            if (x) return true;
        return false;
    }
    int Count() const {
        int n = 0;
        for (uint64_t x : w) n += __builtin_popcountll(x);
        return n;
    }
    // The lowest index in the set; the set must not be empty.
    int Lowest() const {
        // The zero test is needed because __builtin_ctzll is undefined for 0.
        for (int i = 0; i < WORDS; ++i)
            if (w[size_t(i)]) return i * 64 + __builtin_ctzll(w[size_t(i)]);
        return -1;
    }
    void ClearLowest() {
        for (uint64_t& x : w)
            if (x) {
                // Subtracting 1 flips the lowest set bit and the zeros below it, so the AND drops
                // just that bit: 12 becomes 8. An empty mask stays as it is.
                x &= x - 1;
                return;
            }
    }

    bool operator==(const CellMask&) const = default;
    CellMask operator|(const CellMask& o) const {
        CellMask r;
        for (int i = 0; i < WORDS; ++i) r.w[size_t(i)] = w[size_t(i)] | o.w[size_t(i)];
        return r;
    }
    CellMask operator&(const CellMask& o) const {
        CellMask r;
        for (int i = 0; i < WORDS; ++i) r.w[size_t(i)] = w[size_t(i)] & o.w[size_t(i)];
        return r;
    }
    CellMask operator~() const {
        CellMask r;
        // Also sets the bits beyond the cells in use; AND with a mask of valid cells before
        // counting or walking the result.
        for (int i = 0; i < WORDS; ++i) r.w[size_t(i)] = ~w[size_t(i)];
        return r;
    }
    CellMask& operator|=(const CellMask& o) { return *this = *this | o; }
    CellMask& operator&=(const CellMask& o) { return *this = *this & o; }

    // Towards higher indices by s bits (0 <= s < BITS).
    CellMask operator<<(int s) const {
        CellMask r;
        if constexpr (WORDS == 1) {
            r.w[0] = w[0] << s;
            return r;
        }
        const int words = s >> 6, bits = s & 63;
        for (int i = WORDS - 1; i >= words; --i) {
            uint64_t x = w[size_t(i - words)] << bits;
            // Brings in the bits that cross a word border: for s = 70, word 2 gets word 1 << 6 and
            // word 0 >> 58. With bits 0 the shift would be by 64, which is undefined, hence the
            // test.
            if (bits && i - words - 1 >= 0) x |= w[size_t(i - words - 1)] >> (64 - bits);
            r.w[size_t(i)] = x;
        }
        return r;
    }
    // Towards lower indices by s bits (0 <= s < BITS).
    CellMask operator>>(int s) const {
        CellMask r;
        if constexpr (WORDS == 1) {
            r.w[0] = w[0] >> s;
            return r;
        }
        const int words = s >> 6, bits = s & 63;
        for (int i = 0; i + words < WORDS; ++i) {
            uint64_t x = w[size_t(i + words)] >> bits;
            // The mirror case: the low bits of the next higher word fill the top of this one.
            // Words past the loop's end stay zero from r's initialisation.
            if (bits && i + words + 1 < WORDS) x |= w[size_t(i + words + 1)] << (64 - bits);
            r.w[size_t(i)] = x;
        }
        return r;
    }
};
