// The registry of enabled text labels.
#include "engine/Text.h"

#include <algorithm>

namespace {
// Keeps the enabled labels in the order they were enabled. All() returns the live list, so it
// changes as labels are enabled and disabled.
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
