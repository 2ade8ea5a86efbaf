// Safe file operations: writers that never see each other's unfinished files, the data folder's lock,
// copies of damaged files, and reads that refuse what is not a file.
#include "ProgressFixture.h"
#include "engine/Log.h"

#include <csignal>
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
            std::string error;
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
    // The killed writers' temporary files are cleared by the next game that locks the folder.
    ASSERT_EQ(Storage::LockDataDir(), Storage::LockResult::Locked);
    EXPECT_EQ(Names(), std::vector<std::string>{"tavo.sav"});
}

TEST_F(StorageTest, TheDataFolderIsLockedForOneProcessAtATime) {
    WriteBytes(Path("tavo.sav.tmp.Ab12cD"), "left by a killed writer");
    WriteBytes(Path("notes.tmp.txt"), "not ours");
    // Another game holds the folder: its open file and lock, as a second process would have them.
    const int other = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(Storage::LockDataDir(), Storage::LockResult::HeldElsewhere);
    // Its unfinished temporary file is not touched while it runs.
    EXPECT_TRUE(std::filesystem::exists(Path("tavo.sav.tmp.Ab12cD")));
    close(other);
    Log::Capture capture;
    EXPECT_EQ(Storage::LockDataDir(), Storage::LockResult::Locked);
    EXPECT_EQ(Names(), std::vector<std::string>{"notes.tmp.txt"});
    EXPECT_EQ(capture.Count("left by a write that did not finish"), 1);
    // Held now: no one else can take it.
    const int late = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    EXPECT_NE(flock(late, LOCK_EX | LOCK_NB), 0);
    close(late);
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
    std::string error;
    EXPECT_FALSE(Storage::WriteFileAtomic(Storage::PathOf("missing-folder/x.txt"), "two", &error));
    Storage::SetWrittenHook(nullptr);
    EXPECT_TRUE(Storage::WriteFileAtomic(file, "three"));
    EXPECT_EQ(heard, (std::vector<std::string>{file, file}));
}
