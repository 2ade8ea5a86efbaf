// Where the game keeps its data when the environment names no home folder.
#include "platform/sdl/UserDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace {
// Unsets a variable for the test's length and puts it back afterwards.
struct Unset {
    std::string name;
    std::optional<std::string> old;
    explicit Unset(std::string n) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str())) old = v;
        unsetenv(name.c_str());
    }
    ~Unset() {
        if (old) setenv(name.c_str(), old->c_str(), 1);
    }
};

struct UserDataFolderTest : ::testing::Test {
    std::string dir;
    void SetUp() override {
        char pattern[] = "/tmp/tavo-home-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};
} // namespace

TEST_F(UserDataFolderTest, WithoutHomeInTheEnvironmentTheAccountsHomeIsUsedAndNeverTheWorkingFolder) {
    Unset home("HOME"), data("XDG_DATA_HOME");
    EXPECT_EQ(UserDataFolder::Find(dir), dir + "/.local/share/tavo/");
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/.local/share/tavo"));
    // No account home, or one where nothing can be made: no folder at all, and the game plays unsaved.
    EXPECT_EQ(UserDataFolder::Find(std::nullopt), "");
    EXPECT_EQ(UserDataFolder::Find("/proc/no-home-here"), "");
    // The environment's folder comes first when it names one.
    setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    EXPECT_EQ(UserDataFolder::Find(dir + "/elsewhere"), dir + "/data/tavo/");
}
