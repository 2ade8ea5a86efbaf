// tavo-icon: writes the game's scalable icon, a small board with one drawn path, in the colours of a palette.
#include "render/PaletteFile.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {
// Clamps each channel to 0 to 1 and rounds it to a byte, so 0.5 becomes 127.5, then 128, written
// 80. Alpha is left out; shapes that need it pass an opacity of their own.
std::string Hex(const Color& c) {
    char out[8];
    auto byte = [](float v) { return int(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
    std::snprintf(out, sizeof out, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return out;
}

// %g drops trailing zeros and keeps six significant digits, so 96 stays "96" and 0.55f prints as
// "0.55" despite its float error.
std::string Num(float v) {
    char out[32];
    std::snprintf(out, sizeof out, "%g", double(v));
    return out;
}

// A square of side `size` centred on (x, y), with the slightly rounded corners of the game's cells.
std::string Square(float x, float y, float size, const std::string& fill) {
    // SVG places a rectangle by its top left corner: side 26 centred on 32 starts at 19.
    const float h = size / 2;
    return "  <rect x=\"" + Num(x - h) + "\" y=\"" + Num(y - h) + "\" width=\"" + Num(size) + "\" height=\"" +
           Num(size) + "\" rx=\"" + Num(size * 0.06f) + "\" fill=\"" + fill + "\"/>\n";
}

// Here r is half the diagonal. The outline runs top, right, bottom, left; around (64, 64) with r
// 11 it starts at (64, 53), since y grows downwards.
std::string Diamond(float x, float y, float r, const std::string& fill, float opacity) {
    return "  <path d=\"M" + Num(x) + " " + Num(y - r) + "L" + Num(x + r) + " " + Num(y) + "L" + Num(x) +
           " " + Num(y + r) + "L" + Num(x - r) + " " + Num(y) + "Z\" fill=\"" + fill + "\" fill-opacity=\"" +
           Num(opacity) + "\"/>\n";
}

// SVG paints in document order, so the background comes first, then the tiles, the line, and the
// squares that cover its bends and ends.
std::string Icon(const Palette& p) {
    const std::string bg = Hex(p.GetBackgroundColour()), tile = Hex(p.GetCellColour(CellType::MULTI));
    const std::string kind = Hex(p.GetCellColour(CellType::TYPE3)),
                      frame = Hex(p.GetCellAltColour(CellType::TYPE3));
    const std::string pip = Hex(p.GetPositiveColour());
    // A 3 x 3 board on a 128 unit canvas: cell centres 32 units apart.
    auto at = [](int i) { return 32.0f + 32.0f * float(i); };
    // Column and row, with row 0 at the top: the path climbs from the bottom left, steps
    // diagonally and ends top right, through (32, 96), (32, 64), (64, 32) and (96, 32).
    const int path[][2] = {{0, 2}, {0, 1}, {1, 0}, {2, 0}};

    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">\n";
    svg += "  <rect width=\"128\" height=\"128\" rx=\"24\" fill=\"" + bg + "\"/>\n";
    // The quiet background tiles on the cells the path leaves free.
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}})
        svg += Diamond(at(x), at(y), 11, tile, 0.55f);
    svg += "  <polyline points=\"";
    for (auto [x, y] : path) svg += Num(at(x)) + "," + Num(at(y)) + " ";
    svg += "\" fill=\"none\" stroke=\"" + frame +
           "\" stroke-width=\"5\" stroke-linecap=\"round\" "
           "stroke-linejoin=\"round\"/>\n";
    for (size_t i = 0; i < std::size(path); ++i) {
        const float x = at(path[i][0]), y = at(path[i][1]);
        const bool ending = i == 0 || i + 1 == std::size(path);
        // An end is three nested squares, leaving a frame 3.5 units wide around the 19 unit one;
        // cells between are one plain square.
        if (ending) {
            svg += Square(x, y, 26, frame);
            svg += Square(x, y, 19, kind);
            svg += Square(x, y, 7, pip);
        } else {
            svg += Square(x, y, 22, kind);
        }
    }
    return svg + "</svg>\n";
}
} // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read only when it exists.
    if (argc < 2 || argc > 3 || std::string(argv[1]) == "--help") {
        std::fprintf(argc < 2 ? stderr : stdout, "usage: tavo-icon OUT.svg [PALETTES.txt]\n"
                                                 "Writes the game's icon in the first palette of the file "
                                                 "(the game's palettes when none is named).\n");
        return argc < 2 || argc > 3 ? 2 : 0;
    }
    const std::vector<Palette> palettes = PaletteFile::Load(argc == 3 ? argv[2] : PaletteFile::DefaultPath());
    // Binary mode keeps line ends the same on every platform.
    std::ofstream out(argv[1], std::ios::binary);
    out << Icon(palettes.front());
    // Closing flushes the buffer, so the check below catches a failed write as well as a failed
    // open.
    out.close();
    if (!out) {
        std::fprintf(stderr, "tavo-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
