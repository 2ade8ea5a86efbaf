// Gives the leak checker the suppressions in tests/lsan.supp even when the test binary is run by hand.
#include <fcntl.h>
#include <unistd.h>

// The leak checker asks for this before main, so only plain system calls are used.
extern "C" const char* LsanDefaultSuppressions() {
    static char text[4096];
    int fd = open(TAVO_TEST_DIR "/lsan.supp", O_RDONLY);
    if (fd < 0) return "";
    ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    text[n > 0 ? n : 0] = '\0';
    return text;
}
