// The registry of enabled text labels, and the fitting of texts to their boxes.
#include "engine/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
std::vector<TextLabel*>& Registry() {
    static std::vector<TextLabel*> all;
    return all;
}
} // namespace

void TextLabel::OnEnable() {
    PictureChanges::Mark();
    Registry().push_back(this);
}
void TextLabel::OnDisable() {
    PictureChanges::Mark();
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}
const std::vector<TextLabel*>& TextLabel::All() {
    return Registry();
}

int TextFitter::Fit(const std::string& text, int pixels, float boxWidth,
                    const std::function<float(int)>& widthAt) {
    if (boxWidth <= 0 || pixels < 2) return pixels;
    char tail[32];
    std::snprintf(tail, sizeof tail, "\x1f%d\x1f%.2f", pixels, double(boxWidth));
    // The box width enters the key rounded to two decimals, so widths of 99.998 and 100 share one
    // answer.
    const std::string key = text + tail;
    if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
    int fitted = pixels;
    const float width = widthAt(pixels);
    if (width > boxWidth) {
        // A 40-pixel text measuring 300 in a 200 box starts at floor(26.67) = 26, then steps down
        // until it fits or up while the next height still fits, stopping below 40, already known
        // to be too wide.
        fitted = std::min(pixels - 1, int(std::floor(float(pixels) * boxWidth / width)));
        while (fitted > 1 && widthAt(fitted) > boxWidth) --fitted;
        while (fitted + 1 < pixels && widthAt(fitted + 1) <= boxWidth) ++fitted;
        // A very narrow box can floor to 0; the answer stays at least 1, even if that is still too
        // wide.
        fitted = std::max(fitted, 1);
    }
    if (fitted_.size() >= kMaxKept) fitted_.clear();
    fitted_[key] = fitted;
    return fitted;
}
