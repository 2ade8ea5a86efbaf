// Where the end-of-set reward puts what on its screen canvas (720 reference units tall, centred on the
// view): the count panel at the top, the tryte row, the announcement banner, and their drawing orders.
#pragma once

namespace RewardLayout {
// Above every screen of the board view's interface band; the trytes pass over the panel.
constexpr int ORDER = 400;
constexpr int TRYTE_ORDER = ORDER + 10;

// The count panel hangs from the top edge, below the safe-area border. Reference units; hexagon
// heights are multiplied by half_cell_height like every interface hexagon.
constexpr float PANEL_WIDTH = 120; // the hexagon's straight part (TavoUICellMeshNEW::width)
constexpr float PANEL_HEIGHT = 118;
constexpr float PANEL_MARGIN = 12; // between the safe-area border and the outline
constexpr float CAPTION_FONT = 20; // "trytes"
constexpr float CAPTION_Y = 24;    // above the panel's centre
constexpr float COUNT_FONT = 38;   // the count, a third of its height below the caption
constexpr float COUNT_Y = -14;
constexpr float OUTLINE = 3;

// The trytes: the triangle's size in board cells, and the row on the 4 x 8 reference grid.
constexpr float TRYTE_SCALE = 0.55f;
constexpr float ROW_Y = 3.5f;
constexpr float ROW_CENTRE_X = 1.5f;
constexpr float ROW_STEP = 0.75f;

// The announcement: a hexagon banner below the middle, as wide as the screen leaves it (up to a cap),
// its text within the banner's straight part.
constexpr float BANNER_Y = -150;
constexpr float BANNER_HEIGHT = 80;
constexpr float BANNER_MARGIN = 14;     // from each side of the screen to the banner's points
constexpr float BANNER_MAX_WIDTH = 640; // the whole banner, in a wide window
constexpr float BANNER_FONT = 21;
// The banner's height and font follow the screen's width against a 9:16 one (this many reference units):
// a taller phone's line keeps the room it has on a 9:16 one, and a wide window's is larger, up to a cap.
// The text may reach halfway into the banner's points.
constexpr float BANNER_FULL_WIDTH = 405;
constexpr float BANNER_MAX_SCALE = 1.25f;
constexpr float BANNER_TEXT_INTO_POINTS = 0.5f;
constexpr float BANNER_OUTLINE = 3;
} // namespace RewardLayout
