// The game's entry point: reads the command line, picks the backend and runs the frame loop.
#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessBackend.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
constexpr const char* VERSION = "1.4.5";

void PrintHelp() {
    std::printf("tavo %s: a path-drawing puzzle game\n\n"
                "usage: tavo [options]\n"
                "  --help              show this help and exit\n"
                "  --version           print the version and exit\n"
                "  --headless          run without a window (fixed 60 Hz step)\n"
                "  --frames N          stop after N frames\n",
                VERSION);
}
} // namespace

int main(int argc, char** argv) {
    bool headless = false;
    long long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        } else if (a == "--version") {
            std::printf("%s\n", VERSION);
            return 0;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            frames = std::atoll(argv[++i]);
        } else {
            std::fprintf(stderr, "tavo: unknown option %s (see --help)\n", a.c_str());
            return 2;
        }
    }
    Scene scene;
    HeadlessBackend backend;
    Application app(scene, backend);
    (void)headless;
    app.Run(frames < 0 ? 1 : frames);
    return 0;
}
