// Safe file operations: writers that never see each other's unfinished files, the data folder's lock,
// copies of damaged files, and reads that refuse what is not a file.
#include "ProgressFixture.h"
#include "engine/Log.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
struct StorageTest : TempFolderTest {
    void SetUp() override {
        TempFolderTest::SetUp();
        Storage::SetDataDir(dir);
    }
    void TearDown() override {
        Storage::UnlockDataDir();
        TempFolderTest::TearDown();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A child process that writes its own whole content to the file over and over until it is killed.
pid_t StartWriter(const std::string& path, const std::string& content) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (;;) {
            Storage::WriteError error;
            Storage::WriteFileAtomic(path, content, &error);
        }
    }
    return pid;
}
} // namespace

TEST_F(StorageTest, TwoWritersOfOneFileNeverLeaveItPartWritten) {
    const std::string path = Path("tavo.sav");
    // Contents of different sizes, so a mix of the two or a cut copy cannot pass for either.
    const std::string a(20000, 'a'), b(30011, 'b');
    ASSERT_TRUE(Storage::WriteFileAtomic(path, a));
    for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const pid_t first = StartWriter(path, a), second = StartWriter(path, b);
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        int bad = 0;
        for (int read = 0; read < 300; ++read) {
            const std::string now = ReadBytes(path);
            if (now != a && now != b) ++bad;
            if (read == 150) kill(first, SIGKILL); // mid-write, most likely
        }
        kill(second, SIGKILL);
        waitpid(first, nullptr, 0);
        waitpid(second, nullptr, 0);
        const std::string last = ReadBytes(path);
        EXPECT_EQ(bad, 0);
        EXPECT_TRUE(last == a || last == b) << last.size() << " bytes";
    }
    // The killed writers' temporary files are cleared by the next game that locks the folder, at its
    // first write of the file.
    ASSERT_EQ(Storage::LockDataDir(), Storage::LockResult::Locked);
    ASSERT_TRUE(Storage::WriteFileAtomic(path, a));
    EXPECT_EQ(Names(), std::vector<std::string>{"tavo.sav"});
}

TEST_F(StorageTest, TheDataFolderIsLockedForOneProcessAtATime) {
    WriteBytes(Path("tavo.sav.tmp.Ab12cD"), "left by a killed writer");
    // Another game holds the folder: its open file and lock, as a second process would have them.
    const int other = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(Storage::LockDataDir(), Storage::LockResult::HeldElsewhere);
    // Its unfinished temporary file is not touched while it runs, not even by a write of the same file.
    ASSERT_TRUE(Storage::WriteFileAtomic(Path("tavo.sav"), "written"));
    EXPECT_TRUE(std::filesystem::exists(Path("tavo.sav.tmp.Ab12cD")));
    close(other);
    EXPECT_EQ(Storage::LockDataDir(), Storage::LockResult::Locked);
    // Held now: no one else can take it.
    const int late = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    EXPECT_NE(flock(late, LOCK_EX | LOCK_NB), 0);
    close(late);
}

TEST_F(StorageTest, OnlyTheGamesOwnUnfinishedWritesAreRemoved) {
    // The player's and other programs' files that merely look like temporaries stay; of the game's own,
    // only the file's exact name with mkstemp's six characters counts.
    const std::vector<std::string> others = {
        "thesis.odt.tmp.Ab12Cd", "notes.tmp.txt",           "tavo.sav.tmp.Ab12C",  "tavo.sav.tmp.Ab12Cd7",
        "tavo.sav.tmp.Ab-2Cd",   "old.tavo.sav.tmp.Ab12Cd", "prefs.txt.tmp.Zz99Yy"};
    for (const std::string& name : others) WriteBytes(Path(name), "not a leftover of a save");
    WriteBytes(Path("tavo.sav.tmp.Ab12cD"), "left by a killed writer");
    WriteBytes(Path("tavo.sav.tmp.000000"), "another one");
    ASSERT_EQ(Storage::LockDataDir(), Storage::LockResult::Locked);
    // Locking alone removes nothing.
    EXPECT_EQ(Names().size(), others.size() + 2);
    Log::Capture capture;
    ASSERT_TRUE(Storage::WriteFileAtomic(Path("tavo.sav"), "saved"));
    std::vector<std::string> expected = others;
    expected.push_back("tavo.sav");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(capture.Count("left by a write that did not finish"), 2);
    for (const std::string& name : others)
        EXPECT_EQ(ReadBytes(Path(name)), "not a leftover of a save") << name;
}

TEST_F(StorageTest, ASaveThatIsALinkStaysALinkAndItsFileIsWritten) {
    std::filesystem::create_directories(Path("elsewhere/deeper"));
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links; // link -> where it points, made in order
        std::string file;                                       // the file every write reaches
    } cases[] = {
        {"an absolute link", {{"tavo.sav", Path("elsewhere/real.sav")}}, Path("elsewhere/real.sav")},
        {"a relative link", {{"tavo.sav", "elsewhere/real.sav"}}, Path("elsewhere/real.sav")},
        {"a link to a link",
         {{"tavo.sav", "elsewhere/hop.sav"}, {"elsewhere/hop.sav", "deeper/real.sav"}},
         Path("elsewhere/deeper/real.sav")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [link, to] : c.links) {
            std::filesystem::remove(Path(link));
            std::filesystem::create_symlink(to, Path(link));
        }
        std::filesystem::remove(c.file);
        // A link whose file is not there yet reads as no file, and the first write makes it.
        EXPECT_EQ(Storage::StateOf(Path("tavo.sav")), Storage::FileState::Missing);
        ASSERT_TRUE(Storage::WriteFileAtomic(Path("tavo.sav"), "first"));
        ASSERT_TRUE(Storage::WriteFileAtomic(Path("tavo.sav"), "second"));
        EXPECT_TRUE(std::filesystem::is_symlink(Path("tavo.sav")));
        EXPECT_EQ(ReadBytes(c.file), "second");
        for (const auto& [link, to] : c.links) EXPECT_EQ(std::filesystem::read_symlink(Path(link)), to);
        // Deleting the save deletes the file and keeps the link for the next write.
        EXPECT_TRUE(Storage::DeleteFile(Path("tavo.sav")));
        EXPECT_FALSE(std::filesystem::exists(c.file));
        EXPECT_TRUE(std::filesystem::is_symlink(Path("tavo.sav")));
        ASSERT_TRUE(Storage::WriteFileAtomic(Path("tavo.sav"), "after"));
        EXPECT_EQ(ReadBytes(c.file), "after");
    }
    // No temporary file is left beside the link's file.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        EXPECT_EQ(e.path().string().find(".tmp."), std::string::npos) << e.path();
}

TEST_F(StorageTest, ALinkIntoAMissingFolderIsNotTakenForANewFile) {
    // A save on a disk that is not mounted: the link is all there is, and nothing may be made in its place.
    std::filesystem::create_symlink(Path("unmounted/tavo.sav"), Path("tavo.sav"));
    std::string why;
    EXPECT_EQ(Storage::StateOf(Path("tavo.sav"), &why), Storage::FileState::Unknown);
    EXPECT_EQ(why, "it is a link to " + Path("unmounted/tavo.sav") + ", whose folder is missing");
    Storage::WriteError error;
    EXPECT_FALSE(Storage::WriteFileAtomic(Path("tavo.sav"), "new game", &error));
    EXPECT_EQ(error.fault, Storage::WriteFault::NoFolder);
    EXPECT_TRUE(std::filesystem::is_symlink(Path("tavo.sav")));
    EXPECT_FALSE(std::filesystem::exists(Path("unmounted")));
    // A loop of links is no file either.
    std::filesystem::create_symlink(Path("loop.b"), Path("loop.a"));
    std::filesystem::create_symlink(Path("loop.a"), Path("loop.b"));
    EXPECT_EQ(Storage::StateOf(Path("loop.a")), Storage::FileState::Unknown);
    EXPECT_FALSE(Storage::WriteFileAtomic(Path("loop.a"), "x", &error));
    EXPECT_TRUE(std::filesystem::is_symlink(Path("loop.a")));
}

TEST_F(StorageTest, AFailedWriteSaysWhyAndLeavesTheFileAsItWas) {
    ASSERT_TRUE(Storage::WriteFileAtomic(Path("tavo.sav"), "before"));
    struct Case {
        int error;
        Storage::WriteFault fault;
    } cases[] = {
        {ENOSPC, Storage::WriteFault::NoSpace},   {EDQUOT, Storage::WriteFault::NoSpace},
        {EROFS, Storage::WriteFault::NotAllowed}, {EACCES, Storage::WriteFault::NotAllowed},
        {EPERM, Storage::WriteFault::NotAllowed}, {EIO, Storage::WriteFault::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        Storage::SimulateWriteFailure(c.error);
        Storage::WriteError error;
        EXPECT_FALSE(Storage::WriteFileAtomic(Path("tavo.sav"), "after", &error));
        Storage::SimulateWriteFailure(0);
        EXPECT_EQ(error.fault, c.fault);
        EXPECT_EQ(error.what, "could not write " + Path("tavo.sav") + " (write): " + std::strerror(c.error));
        EXPECT_EQ(ReadBytes(Path("tavo.sav")), "before");
        EXPECT_EQ(Names(), std::vector<std::string>{"tavo.sav"});
    }
    // The real thing: a folder that is not there.
    Storage::WriteError error;
    EXPECT_FALSE(Storage::WriteFileAtomic(Path("gone/tavo.sav"), "after", &error));
    EXPECT_EQ(error.fault, Storage::WriteFault::NoFolder);
    // With no data folder at all nothing is written anywhere, the working folder included.
    Storage::SetDataDir("");
    EXPECT_EQ(Storage::PathOf("tavo.sav"), "");
    EXPECT_FALSE(Storage::WriteFileAtomic(Storage::PathOf("tavo.sav"), "after", &error));
    EXPECT_EQ(error.fault, Storage::WriteFault::NoFolder);
    EXPECT_EQ(Storage::LockDataDir(), Storage::LockResult::Unsupported);
}

TEST_F(StorageTest, ADamagedFileIsCopiedAsideOnceAndStaysWhereItIs) {
    WriteBytes(Path("tavo.sav"), "first damage");
    EXPECT_EQ(Storage::KeepAside(Path("tavo.sav")), Path("tavo.sav.bad"));
    EXPECT_EQ(ReadBytes(Path("tavo.sav")), "first damage");
    EXPECT_EQ(ReadBytes(Path("tavo.sav.bad")), "first damage");
    // The same bytes again are kept aside already; other bytes get the next name.
    EXPECT_EQ(Storage::KeepAside(Path("tavo.sav")), Path("tavo.sav.bad"));
    WriteBytes(Path("tavo.sav"), "second damage");
    EXPECT_EQ(Storage::KeepAside(Path("tavo.sav")), Path("tavo.sav.bad2"));
    EXPECT_EQ(ReadBytes(Path("tavo.sav.bad2")), "second damage");
    EXPECT_EQ(Names(), (std::vector<std::string>{"tavo.sav", "tavo.sav.bad", "tavo.sav.bad2"}));
}

TEST_F(StorageTest, ReadsRefuseWhatIsNotAFileWithoutWaitingOnIt) {
    std::filesystem::create_directory(Path("folder"));
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);
    struct Case {
        std::string path, says;
    } cases[] = {
        {Path("folder"), "it is a folder, not a file"},
        {Path("pipe"), "it is not a regular file"}, // a blocking open would wait for a writer for ever
        {"/dev/zero", "it is not a regular file"},  // endless
        {Path("absent"), "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string out, error;
        EXPECT_FALSE(Storage::ReadFile(c.path, out, error, 1024));
        EXPECT_EQ(error, c.says);
        EXPECT_TRUE(out.empty());
    }
    EXPECT_EQ(Storage::StateOf(Path("folder")), Storage::FileState::NotRegular);
    EXPECT_EQ(Storage::StateOf(Path("absent")), Storage::FileState::Missing);
}

// The browser stores its folder after each completed change: the hook hears of every write and removal
// that happened, and of none that failed.
TEST_F(StorageTest, TheWrittenHookHearsOfCompletedChangesOnly) {
    std::vector<std::string> heard;
    Storage::SetWrittenHook([&](const std::string& path) { heard.push_back(path); });
    const std::string file = Storage::PathOf("hook.txt");
    EXPECT_TRUE(Storage::WriteFileAtomic(file, "one"));
    EXPECT_TRUE(Storage::DeleteFile(file));
    Storage::WriteError error;
    EXPECT_FALSE(Storage::WriteFileAtomic(Storage::PathOf("missing-folder/x.txt"), "two", &error));
    Storage::SetWrittenHook(nullptr);
    EXPECT_TRUE(Storage::WriteFileAtomic(file, "three"));
    EXPECT_EQ(heard, (std::vector<std::string>{file, file}));
}
