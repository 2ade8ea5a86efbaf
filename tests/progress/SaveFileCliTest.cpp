// The game and its save file from outside: a second copy on the same data folder, and a save the game
// is not allowed to read.
#include "ProgressFixture.h"
#include "support/RunCommand.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
struct SaveFileCli : TempFolderTest {
    std::string Save() const { return Path("tavo.sav"); }
    // A short headless run of the game on the folder, as the given user when asked.
    CommandResult Game(const std::string& asUser = "") const {
        return RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + asUser + BuiltProgram("tavo") +
                          " --headless --frames 90 --data-dir " + dir);
    }
    CommandResult Dump() const { return RunCommand(BuiltProgram("tavo-save") + " dump " + Save()); }
};
} // namespace

TEST_F(SaveFileCli, ASecondCopyOnTheSameDataFolderSaysSoAndTouchesNothing) {
    WriteBytes(Save(), ReferenceSave());
    // The first copy holds the folder's lock while it runs.
    const int first = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(first, 0);
    ASSERT_EQ(flock(first, LOCK_EX | LOCK_NB), 0);
    const CommandResult second = Game();
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("The game is already running with the data folder " + dir + "/"),
              std::string::npos)
        << second.err;
    EXPECT_EQ(ReadBytes(Save()), ReferenceSave());
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"tavo.sav"});
    close(first);

    const CommandResult alone = Game();
    EXPECT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_EQ(alone.err.find("already running"), std::string::npos);
}

TEST_F(SaveFileCli, ASaveTheGameMayNotReadIsLeftUntouchedAndReadAtTheNextStart) {
    // Root reads every file: run the game as an ordinary user then.
    const std::string asUser = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    if (!asUser.empty() && !std::filesystem::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv";
    // A checkout the ordinary user cannot enter hides the game's own data from it as well.
    const std::string data =
        std::filesystem::path(BuiltProgram("tavo")).parent_path() / "share/tavo/campaign.txt";
    if (!asUser.empty() && RunCommand(asUser + "test -r " + data).exitCode != 0)
        GTEST_SKIP() << "the ordinary user cannot read " << data;
    std::filesystem::permissions(dir, std::filesystem::perms::all);
    WriteBytes(Save(), ReferenceSave());
    std::filesystem::permissions(Save(), std::filesystem::perms::owner_write);

    const CommandResult denied = Game(asUser);
    EXPECT_EQ(denied.exitCode, 0) << denied.err;
    EXPECT_NE(denied.err.find("could not read " + Save() + ": Permission denied"), std::string::npos)
        << denied.err;
    EXPECT_NE(denied.err.find("it is left untouched and read again at the next start"), std::string::npos);
    EXPECT_EQ(ReadBytes(Save()), ReferenceSave());
    EXPECT_EQ(std::filesystem::status(Save()).permissions(), std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(Save() + ".bad"));

    // Readable again: the next start reads the progress and saves it.
    std::filesystem::permissions(
        Save(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                    std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    const CommandResult readable = Game(asUser);
    EXPECT_EQ(readable.exitCode, 0) << readable.err;
    EXPECT_EQ(readable.err.find("could not read"), std::string::npos) << readable.err;
    const CommandResult dump = Dump();
    EXPECT_NE(dump.out.find("\"tavo_palette_id\" int 3\n"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("  1110000000000000000000001\n"), std::string::npos) << dump.out;
}
