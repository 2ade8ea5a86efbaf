// The installed display.
#include "engine/Display.h"

namespace Display {
namespace {
IDisplay* gDisplay = nullptr;
}
HeadlessDisplay& Headless() {
    static HeadlessDisplay headless;
    return headless;
}
IDisplay& Get() {
    return gDisplay ? *gDisplay : Headless();
}
void Install(IDisplay* display) {
    // The pointer is borrowed, not owned; whoever installs a display must install nullptr before
    // destroying it.
    gDisplay = display;
}
} // namespace Display
