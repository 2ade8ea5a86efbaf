// Where the end-of-set reward puts what on its screen canvas (720 reference units tall, centred on the
// view): the count panel at the top, the tryte row, the announcement banner, and their drawing orders.
#pragma once

namespace RewardLayout {
// Above every screen of the board view's interface band; the trytes pass over the panel.
constexpr int kOrder = 400;
constexpr int kTryteOrder = kOrder + 10;

// The count panel hangs from the top edge, below the safe-area border. Reference units; hexagon
// heights are multiplied by half_cell_height like every interface hexagon.
constexpr float kPanelWidth = 120; // the hexagon's straight part (CellButtonMesh::width)
constexpr float kPanelHeight = 118;
constexpr float kPanelMargin = 12; // between the safe-area border and the outline
constexpr float kCaptionFont = 20; // "trytes"
constexpr float kCaptionY = 24;    // above the panel's centre
constexpr float kCountFont = 38;   // the count, a third of its height below the caption
constexpr float kCountY = -14;
constexpr float kOutline = 3;

// The trytes: the triangle's size in board cells, and the row on the 4 x 8 reference grid.
constexpr float kTryteScale = 0.55f;
constexpr float kRowY = 3.5f;
constexpr float kRowCentreX = 1.5f;
constexpr float kRowStep = 0.75f;

// The announcement: a hexagon banner below the middle, as wide as the screen leaves it (up to a cap),
// its text within the banner's straight part.
constexpr float kBannerY = -150;
constexpr float kBannerHeight = 80;
constexpr float kBannerMargin = 14;    // from each side of the screen to the banner's points
constexpr float kBannerMaxWidth = 640; // the whole banner, in a wide window
constexpr float kBannerFont = 21;
// The banner's height and font follow the screen's width against a 9:16 one (this many reference units):
// a taller phone's line keeps the room it has on a 9:16 one, and a wide window's is larger, up to a cap.
// The text may reach halfway into the banner's points.
constexpr float kBannerFullWidth = 405;
constexpr float kBannerMaxScale = 1.25f;
constexpr float kBannerTextIntoPoints = 0.5f;
constexpr float kBannerOutline = 3;
} // namespace RewardLayout
