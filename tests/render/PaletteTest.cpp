// Palettes: slot lookups, the palette file loader, the shipped palettes' legibility and the switch.
#include "RenderFixture.h"

#include "engine/Log.h"
#include "render/PaletteFile.h"
#include "support/ContrastRatio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {
using ContrastRatio::Linear;
float Contrast(Color a, Color b) {
    return ContrastRatio::Of(a, b);
}

using Mat3 = std::array<std::array<float, 3>, 3>;
// Full-severity dichromacy simulation matrices on linear RGB (Machado, Oliveira and Fernandes 2009).
const Mat3 kProtanopia = {{{0.152286f, 1.052583f, -0.204868f},
                           {0.114503f, 0.786281f, 0.099216f},
                           {-0.003882f, -0.048116f, 1.051998f}}};
// Each row of these matrices sums to 1 within rounding, so white and the greys pass through a
// simulation unchanged and only hues move. A mistyped coefficient would usually break that sum.
const Mat3 kDeuteranopia = {{{0.367322f, 0.860646f, -0.227968f},
                             {0.280085f, 0.672501f, 0.047413f},
                             {-0.011820f, 0.042940f, 0.968881f}}};
const Mat3 kTritanopia = {{{1.255528f, -0.076749f, -0.178779f},
                           {-0.078411f, 0.930809f, 0.147602f},
                           {0.004733f, 0.691367f, 0.303900f}}};
// The identity sends normal vision through the same Seen path as the simulations, so a single
// distance limit serves all four.
const Mat3 kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

struct Lab {
    float l, a, b;
};
// Simulated colour in CIELAB (D65).
Lab Seen(Color c, const Mat3& m) {
    // The matrices act on linear light, so the channels are linearised before they are mixed.
    // Alpha plays no part in the result.
    const float in[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    float rgb[3];
    // Rows with negative coefficients can leave the displayable range. Pure blue under kProtanopia
    // gives red -0.204868 and blue 1.051998, which become 0 and 1 here.
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(m[size_t(i)][0] * in[0] + m[size_t(i)][1] * in[1] + m[size_t(i)][2] * in[2], 0.0f,
                            1.0f);
    // Linear RGB to XYZ. The rows sum to about 0.9505, 1 and 1.089, the white point that x and z
    // are divided by below, so white comes out near l = 100, a = b = 0.
    const float x = 0.4124f * rgb[0] + 0.3576f * rgb[1] + 0.1805f * rgb[2];
    const float y = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
    const float z = 0.0193f * rgb[0] + 0.1192f * rgb[1] + 0.9505f * rgb[2];
    // The cube root is too steep near black, so a straight line replaces it below 0.008856. The
    // two pieces meet there at about 0.2069, which keeps dark colours from jumping. Black gives
    // 16/116, hence l = 0.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    const float fx = f(x / 0.95047f), fy = f(y), fz = f(z / 1.08883f);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}
float DeltaE(Lab p, Lab q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

// Colours that a viewer tells apart at a glance are at least this far apart (CIE76).
constexpr float kMinKindDistance = 20.0f;
} // namespace

TEST(TavoPaletteLookup, KindsMapToTheirSlotsAndEmptyCellsToWhite) {
    Palette p;
    // Every slot gets a red of its own (0, 0.1, 0.2 and so on) with green and blue at zero. A
    // lookup that reads the wrong slot therefore shows up, and no slot can be taken for the white
    // of an empty cell.
    for (int i = 0; i < Palette::kNumCol; ++i) p.palette[size_t(i)] = Color(float(i) / 10, 0, 0, 1);
    auto slot = [&](int i) { return p.palette[size_t(i)]; };
    EXPECT_EQ(p.GetCellColour(CellType::MULTI), slot(Palette::kMulti));
    EXPECT_EQ(p.GetCellColour(CellType::TYPE1), slot(Palette::kType1));
    EXPECT_EQ(p.GetCellColour(CellType::TYPE2), slot(Palette::kType2));
    EXPECT_EQ(p.GetCellColour(CellType::TYPE3), slot(Palette::kType3));
    // The multi kind has no alternate slot; its alternate colour is the positive one.
    EXPECT_EQ(p.GetCellAltColour(CellType::MULTI), slot(Palette::kPos));
    EXPECT_EQ(p.GetCellAltColour(CellType::TYPE1), slot(Palette::kType1Alt));
    EXPECT_EQ(p.GetCellAltColour(CellType::TYPE2), slot(Palette::kType2Alt));
    EXPECT_EQ(p.GetCellAltColour(CellType::TYPE3), slot(Palette::kType3Alt));
    EXPECT_EQ(p.GetCellColour(CellType::Null), Color::White());
    EXPECT_EQ(p.GetCellAltColour(CellType::Null), Color::White());
    EXPECT_EQ(p.GetNegativeColour(), slot(Palette::kNeg));
    EXPECT_EQ(p.GetBackgroundColour(), slot(Palette::kBg));
}

TEST(PaletteFileParse, ReadsBlocksAndReportsBadLinesByNumber) {
    // The expected line numbers count every line, the leading comment included. Adding or removing
    // a line here shifts the numbers in the messages below.
    const char* text = "# comment\n"
                       "palette good\n"
                       "unlock 12\n"
                       "pos FFFFFF\nneg 000000\ntype1 FF0000\ntype1_alt 00FF0080\ntype2 0000FF\n"
                       "type2_alt 101010\ntype3 202020\ntype3_alt 303030\nmulti 404040\nbg 505050\n"
                       "sparkle 123456\n" // line 14: unknown slot
                       "palette short\n"  // line 15: lacks slots
                       "pos 12345\n"      // line 16: bad colour
                       "unlock -4\n";     // line 17: bad count
    Log::Capture cap;
    auto list = PaletteFile::Parse(text, "t.txt");
    // The unknown slot is reported without costing its block, which is otherwise complete. The
    // block that lacks slots is dropped.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "good");
    EXPECT_EQ(list[0].toUnlock, 12);
    EXPECT_EQ(list[0].palette[Palette::kPos], Color::White());
    // Eight digits carry alpha in the last pair: 00FF0080 is full green with alpha 0x80, or
    // 128/255. Six digits, as for pos, give an opaque colour.
    EXPECT_NEAR(list[0].palette[Palette::kType1Alt].a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(list[0].palette[Palette::kType1Alt].g, 1.0f);
    EXPECT_EQ(cap.Count(LogLevel::Error, "t.txt:14: unknown slot 'sparkle'"), 1);
    // The gap is reported against the line that opens the block, not the place where the block
    // ends.
    EXPECT_EQ(cap.Count(LogLevel::Error, "t.txt:15: palette 'short' lacks"), 1);
    EXPECT_EQ(cap.Count(LogLevel::Error, "t.txt:16: bad colour '12345'"), 1);
    EXPECT_EQ(cap.Count(LogLevel::Error, "t.txt:17: bad unlock count '-4'"), 1);
}

TEST(PaletteFileParse, MissingOrUselessFilesFallBackToTheBuiltInPalette) {
    Log::Capture cap;
    auto missing = PaletteFile::Load("/nonexistent/palettes.txt");
    // A load that finds nothing still returns one palette. A missing file is only a warning, while
    // a file without a usable palette is an error.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].name, Palette::Fallback().name);
    EXPECT_EQ(cap.Count(LogLevel::Warning, "not found"), 1);
    // None of these holds a complete block: an empty text, stray bytes, a slot line before any
    // header, and headers with no name or two words and no slots. Parse itself supplies the
    // built-in palette, so Load is not needed for it.
    for (const char* junk : {"", "\x01\x02garbage\n\n", "pos FFFFFF\n", "palette\npalette a b\n"}) {
        auto list = PaletteFile::Parse(junk, "junk");
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].palette, Palette::Fallback().palette);
    }
    // One such error for each of the four texts. Errors about single lines may come on top and are
    // not counted here.
    EXPECT_EQ(cap.Count(LogLevel::Error, "no usable palette"), 4);
}

TEST(PaletteFileParse, AnOptionalTileColourAndEscapedBytesInTheLog) {
    // The ten slots listed here are enough for a palette to be accepted without a message, so the
    // tile colour is the only optional one.
    const std::string block = "palette p\nunlock 1\npos FFFFFF\nneg 000000\ntype1 FF0000\ntype1_alt 00FF00\n"
                              "type2 0000FF\ntype2_alt 101010\ntype3 202020\ntype3_alt 303030\nmulti 404040\n"
                              "bg 505050\n";
    Log::Capture cap;
    // The tile line follows the first block and so belongs to it. Both blocks are named p, and the
    // expected size of two shows that a repeated name does not replace the earlier palette.
    auto list = PaletteFile::Parse(block + "tile 0A0B0C\n" + block, "t.txt");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].GetTileColour(), Color::FromHex(0x0A0B0C));
    EXPECT_FALSE(list[1].tile) << "a tile colour belongs to its own palette";
    // Without a tile line the colour is computed, 86 % of the way from positive to background.
    // From 255 to 0x50 = 80 that is 255 - 0.86 * 175 = 104.5 in each channel.
    EXPECT_EQ(list[1].GetTileColour(), Color::Lerp(Color::White(), Color::FromHex(0x505050), 0.86f));
    EXPECT_TRUE(cap.Entries().empty());

    // Terminal control bytes from the file never reach the log as they are.
    PaletteFile::Parse("\x1b]0;owned\x07 1\npalette \x1b[2J\nbg \xff\xfe\n", "t.txt");
    // Without this the loop below would pass on an empty log and prove nothing.
    ASSERT_FALSE(cap.Entries().empty());
    for (const Log::Entry& e : cap.Entries())
        for (unsigned char c : e.message) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << e.message;
    // Each unprintable byte appears as \x and two upper-case hex digits. The message quotes the
    // first word of the line only, so the 1 after the space is absent.
    EXPECT_EQ(cap.Count("'\\x1B]0;owned\\x07' outside a palette block"), 1);
    EXPECT_EQ(cap.Count("bad colour '\\xFF\\xFE'"), 1);
}

TEST(PaletteFileLoad, ADirectoryOrAHugeFileIsRefusedUnread) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const std::string dir = std::string(TAVO_BIN_DIR) + "/palette-test-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    Log::Capture cap;
    auto fromDir = PaletteFile::Load(dir);
    ASSERT_EQ(fromDir.size(), 1u);
    EXPECT_EQ(fromDir[0].palette, Palette::Fallback().palette);
    EXPECT_EQ(cap.Count(LogLevel::Error, "folder"), 1);
    EXPECT_EQ(cap.Count("no usable palette"), 0) << "a directory is not an empty palette file";

    const std::string big = dir + "/palettes.txt";
    {
        // The inner scope closes the stream, so the whole file is on disk before Load looks at it.
        std::ofstream out(big, std::ios::binary);
        const std::string line = "# padding padding padding padding padding padding padding padding\n";
        // The loop runs while the total is at or below the limit, so the file ends just past it,
        // by at most one line. Every line is a comment, which leaves the size as the only thing to
        // object to.
        for (size_t n = 0; n <= PaletteFile::kMaxFileBytes; n += line.size()) out << line;
    }
    // Drops the messages of the directory load, so that the count below concerns the big file
    // alone.
    cap.Clear();
    auto fromBig = PaletteFile::Load(big);
    ASSERT_EQ(fromBig.size(), 1u);
    EXPECT_EQ(cap.Count(LogLevel::Error, "allowed"), 1);
    std::filesystem::remove_all(dir);
}

TEST(ShippedPalettes, AreCompleteWithUnlocksSpreadFromZero) {
    Log::Capture cap;
    auto list = PaletteFile::Load(PaletteFile::DefaultPath());
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(cap.Entries().empty()) << cap.Entries().front().message;
    ASSERT_GE(list.size(), 8u);
    EXPECT_EQ(list[0].toUnlock, 0);
    // Strictly greater: two palettes with the same unlock count fail, and the file's order must be
    // the order of unlocking.
    for (size_t i = 1; i < list.size(); ++i)
        EXPECT_GT(list[i].toUnlock, list[i - 1].toUnlock) << list[i].name;
    EXPECT_GE(list.back().toUnlock, 200);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    for (const Palette& p : list) EXPECT_EQ(p.name.rfind("palette_name_", 0), 0u) << p.name;
}

TEST(ShippedPalettes, PositiveIsReadableOnTheBackground) {
    std::vector<Palette> list = PaletteFile::Load(PaletteFile::DefaultPath());
    // The built-in palette is what a player sees when the file is unusable, so it must meet the
    // same limit as the shipped ones.
    list.push_back(Palette::Fallback());
    for (const Palette& p : list)
        EXPECT_GE(Contrast(p.GetPositiveColour(), p.GetBackgroundColour()), 4.5f) << p.name;
}

TEST(ShippedPalettes, KindsStayDistinctUnderColourBlindness) {
    std::vector<Palette> list = PaletteFile::Load(PaletteFile::DefaultPath());
    list.push_back(Palette::Fallback());
    const std::pair<const char*, const Mat3*> visions[] = {{"normal", &kNormal},
                                                           {"protanopia", &kProtanopia},
                                                           {"deuteranopia", &kDeuteranopia},
                                                           {"tritanopia", &kTritanopia}};
    // Kinds are compared within the main colours and within the alternates, not across the two.
    // With four visions and three pairs a group, each palette gets 24 comparisons.
    const std::array<std::array<int, 3>, 2> groups = {
        {{Palette::kType1, Palette::kType2, Palette::kType3},
         {Palette::kType1Alt, Palette::kType2Alt, Palette::kType3Alt}}};
    for (const Palette& p : list)
        for (auto& [name, m] : visions)
            for (const auto& g : groups)
                for (size_t i = 0; i < 3; ++i)
                    for (size_t j = i + 1; j < 3; ++j) {
                        const float d =
                            DeltaE(Seen(p.palette[size_t(g[i])], *m), Seen(p.palette[size_t(g[j])], *m));
                        EXPECT_GE(d, kMinKindDistance)
                            << p.name << " " << name << " slots " << g[i] << "/" << g[j];
                    }
}

TEST(ShippedPalettes, BackgroundTilesAreQuietTextureUnderEveryKind) {
    std::vector<Palette> list = PaletteFile::Load(PaletteFile::DefaultPath());
    list.push_back(Palette::Fallback());
    for (const Palette& p : list) {
        const Color tile = p.GetTileColour();
        // An empty cell's tile must not read as one more kind.
        EXPECT_LE(Contrast(tile, p.GetBackgroundColour()), 1.2f) << p.name;
        // Cell colours are measured against the tile, not the bare background, and the multi kind
        // is included here although the colour-blindness test leaves it out.
        for (CellType k : {CellType::TYPE1, CellType::TYPE2, CellType::TYPE3, CellType::MULTI})
            EXPECT_GE(Contrast(p.GetCellColour(k), tile), 3.0f) << p.name << " kind " << int(k);
    }
}

TEST(ColourSimulation, CatchesAPaletteThatCollapsesForRedGreenBlindness) {
    // Pure red against a green of the same lightness: far apart normally, close under deuteranopia.
    const Color red = Color::FromHex(0xC85A00), green = Color::FromHex(0x6E8C00);
    // This pair proves that the distance test can fail. If the simulation left colours as they
    // are, both distances would be equal and one of the two expectations would break.
    EXPECT_GT(DeltaE(Seen(red, kNormal), Seen(green, kNormal)), kMinKindDistance);
    EXPECT_LT(DeltaE(Seen(red, kDeuteranopia), Seen(green, kDeuteranopia)), kMinKindDistance);
}

TEST_F(RenderFixture, SetColourPaletteClampsSavesAndRecolours) {
    // A value that no clamped id can equal, so a hook that never ran is noticed.
    int saved = -100;
    RenderHooks::Get().setPaletteId = [&](int id) { saved = id; };
    MakeGrid();
    GameView* gv = MakeGameView();
    gv->avaliablePalettes.assign(6, Palette::Fallback());
    for (int i = 0; i < 6; ++i) {
        // Different backgrounds let the camera's colour tell which palette is in use: 0.5 below
        // means index 5.
        gv->avaliablePalettes[size_t(i)].palette[Palette::kBg] = Color(float(i) / 10, 0, 0);
        // Removes any tile colour the built-in palette may bring, so that the computed one is
        // tested.
        gv->avaliablePalettes[size_t(i)].tile.reset();
    }
    int swaps = 0;
    gv->eventPaletteSwapped.Add([&] { ++swaps; });
    // Six palettes give the ids 0 to 5: -3 is clamped to 0 and 9 to 5. The clamped id is the one
    // saved, and each call raises the swap event once.
    gv->SetColourPalette(-3);
    EXPECT_EQ(gv->selectedPaletteId, 0);
    EXPECT_EQ(saved, 0);
    gv->SetColourPalette(9);
    EXPECT_EQ(gv->selectedPaletteId, 5);
    EXPECT_EQ(saved, 5);
    EXPECT_EQ(swaps, 2);
    EXPECT_EQ(cam->backgroundColor, Color(0.5f, 0, 0));
    // Without a tile colour of their own, background tiles take the positive colour 86 % of the way to
    // the background.
    const Palette& p = gv->currentPalette;
    const Color expect = Color::Lerp(p.GetPositiveColour(), p.GetBackgroundColour(), 0.86f);
    EXPECT_EQ(gv->GetBackgroundMesh()->colors.at(0), expect);
    EXPECT_EQ(gv->GetBackgroundConnectionMesh()->colors.at(3), expect);
}
