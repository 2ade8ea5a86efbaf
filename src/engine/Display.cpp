// The installed display.
#include "engine/Display.h"

namespace Display {
namespace {
// Borrowed: Install only stores the pointer and nothing here deletes it, so the display must
// outlive its use.
IDisplay* g_Display = nullptr;
}
HeadlessDisplay& Headless() {
    static HeadlessDisplay headless;
    return headless;
}
IDisplay& Get() {
    return g_Display ? *g_Display : Headless();
}
void Install(IDisplay* display) {
    g_Display = display;
}
} // namespace Display
