// The leak checker's list of system libraries whose caches live until the process ends.
#pragma once

// They allocate once per process (fonts, the display connection, the message bus, the audio server) and
// free at exit, or never: not leaks of the game. This defines the function the sanitizer runtime asks for
// that list, so it keeps the runtime's spelling; include it in exactly one source file of each program.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreserved-identifier"
#endif
extern "C" const char* __lsan_default_suppressions() { // NOLINT(readability-identifier-naming)
    return "leak:libfontconfig\n"
           "leak:libSDL2\n"
           "leak:libdbus\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libGLX\n"
           "leak:libGL\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n"
           "leak:libasound\n"
           "leak:libpulse\n";
}
#ifdef __clang__
#pragma clang diagnostic pop
#endif
