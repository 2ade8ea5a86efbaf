// The include rule of the layers: no file of src/ includes a folder of its own layer or above.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The layers of docs/ARCHITECTURE.md, lowest first. A backend may be included by app/ alone and includes
// the engine and the backends' shared folder only; that folder is for the backends (and app/) alone.
enum class Kind { Game, Backend, BackendShared };
// Gives the folders of src/ a level and a kind, and checks quoted includes against them.
// FolderOf() reduces a path to its folder, and Breach() compares the folders of a file and its
// include, returning a reason when the pair is refused. The first test runs Breach() on a fixed
// table, the second on the includes found in the real tree, and the third checks that the folders
// on disk appear both in Layers() and in the architecture document.
struct Layer {
    int level;
    Kind kind;
};
// Folders with equal levels may not include each other, as with ui and music at 7. The backends'
// shared folder sits at 1, below the backends at 2, so the level comparison lets them include it.
const std::map<std::string, Layer>& Layers() {
    static const std::map<std::string, Layer> kLayers = {
        {"engine", {0, Kind::Game}},
        {"core", {1, Kind::Game}},
        {"platform/shared", {1, Kind::BackendShared}},
        {"platform/sdl", {2, Kind::Backend}},
        {"platform/headless", {2, Kind::Backend}},
        {"platform/web", {2, Kind::Backend}},
        {"board", {2, Kind::Game}},
        {"generation", {3, Kind::Game}},
        {"campaign", {4, Kind::Game}},
        {"progress", {5, Kind::Game}},
        {"render", {6, Kind::Game}},
        {"ui", {7, Kind::Game}},
        {"music", {7, Kind::Game}},
        {"flow", {8, Kind::Game}},
        {"app", {9, Kind::Game}},
    };
    return kLayers;
}

// The folder of a path below src/: "platform/sdl" for "platform/sdl/SdlBackend.h", "board" for
// "board/GameBoard.h"; nothing for a path without a folder.
std::optional<std::string> FolderOf(const std::string& path) {
    const auto slash = path.find('/');
    if (slash == std::string::npos) return std::nullopt;
    std::string top = path.substr(0, slash);
    if (top == "platform") {
        // Platform folders are layered one by one, so two path parts are kept. A file directly in
        // platform/ has no second slash and yields nothing.
        const auto second = path.find('/', slash + 1);
        if (second == std::string::npos) return std::nullopt;
        return path.substr(0, second);
    }
    return top;
}

// Why file (a path below src/) may not include `include`, or nothing when it may.
std::optional<std::string> Breach(const std::string& file, const std::string& include) {
    // The order matters: the checks by kind come before the comparison of levels, which could not
    // express them.
    const auto from = FolderOf(file), to = FolderOf(include);
    if (!from) return file + ": not in a folder of src/";
    if (!to) return std::nullopt; // a system or third-party header
    const auto a = Layers().find(*from), b = Layers().find(*to);
    // Tested before the include's folder, so a file in an unlisted folder is reported even when it
    // includes something that is not ours.
    if (a == Layers().end()) return file + ": the folder " + *from + " has no layer";
    if (b == Layers().end()) return std::nullopt; // not one of ours (e.g. gtest/gtest.h)
    // Must precede the level check, which would refuse a folder including itself because the
    // levels are equal.
    if (*from == *to) return std::nullopt;
    // Levels alone would let this through: generation is at 3 and the backends are at 2.
    if (b->second.kind == Kind::Backend && *from != "app") return file + " includes the backend " + include;
    // Likewise board, at 2, is above the shared folder at 1 but still may not use it.
    if (b->second.kind == Kind::BackendShared && a->second.kind != Kind::Backend && *from != "app")
        return file + " includes " + include + ", which is for the backends";
    // A backend at 2 is above core at 1, so this rule is what keeps core out of it.
    if (a->second.kind == Kind::Backend && *to != "engine" && b->second.kind != Kind::BackendShared)
        return file + " (a backend) includes " + include + ": a backend knows the engine only";
    // render (6) may include board (2); the reverse fails because 6 >= 2.
    if (b->second.level >= a->second.level)
        return file + " (layer " + std::to_string(a->second.level) + ") includes " + include + " (layer " +
               std::to_string(b->second.level) + ")";
    return std::nullopt;
}

std::vector<std::string> QuotedIncludes(const fs::path& file) {
    // Anchored at the line's start, so an include behind // does not match, and angle brackets are
    // ignored. The capture is the path between the quotes.
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> out;
    std::ifstream in(file);
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, kInclude)) out.push_back(m[1]);
    return out;
}

fs::path SourceRoot() {
    return fs::path(TAVO_TEST_DIR).parent_path() / "src";
}

bool IsSource(const fs::path& p) {
    return p.extension() == ".h" || p.extension() == ".cpp";
}
} // namespace

TEST(ArchitectureLayers, TheRuleRefusesUpwardsSidewaysAndBackendIncludes) {
    struct Case {
        const char* file;
        const char* include;
        bool allowed;
    };
    const Case cases[] = {
        {"render/GameView.cpp", "board/TargetManager.h", true},
        {"render/GameView.cpp", "render/CellView.h", true},
        {"board/TargetManager.cpp", "render/TavoGrid.h", false}, // upwards
        {"core/ScreenStack.h", "core/GameEnums.h", true},
        {"core/ScreenStack.cpp", "board/GameBoard.h", false},                   // upwards
        {"ui/UIButton.cpp", "music/MusicController.h", false},                  // sideways within a layer
        {"core/ScreenStack.cpp", "platform/headless/HeadlessBackend.h", false}, // a backend below app
        {"flow/GameScene.cpp", "platform/sdl/SdlBackend.h", false},
        {"app/main.cpp", "platform/sdl/SdlBackend.h", true},
        {"platform/sdl/SdlBackend.cpp", "engine/Input.h", true},
        {"platform/sdl/SdlBackend.cpp", "core/ScreenStack.h", false}, // a backend knows the engine only
        {"platform/web/WebBackend.cpp", "platform/shared/FingerTracker.h", true},
        {"platform/sdl/SdlBackend.cpp", "platform/web/WebBackend.h", false}, // one backend in another
        {"board/InputTouch.cpp", "platform/shared/FingerTracker.h", false},  // for the backends only
        {"app/main.cpp", "platform/shared/FingerTracker.h", true},
        {"platform/shared/FingerTracker.cpp", "platform/sdl/SdlBackend.h", false},
        {"platform/shared/FingerTracker.cpp", "engine/Input.h", true},
        {"engine/Scene.cpp", "core/Singleton.h", false},
        {"board/GameBoard.cpp", "gtest/gtest.h", true}, // not one of ours
        {"newfolder/Thing.cpp", "engine/Log.h", false}, // a folder without a layer
    };
    for (const Case& c : cases)
        EXPECT_EQ(!Breach(c.file, c.include).has_value(), c.allowed) << c.file << " -> " << c.include;
}

TEST(ArchitectureLayers, NoFileOfSrcIncludesALayerAtOrAboveItsOwn) {
    const fs::path root = SourceRoot();
    // Stops here if the folder is missing, since the directory iterator below would throw.
    ASSERT_TRUE(fs::is_directory(root)) << root;
    std::vector<std::string> breaches;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
        ++files;
        // Forward slashes on every platform, because FolderOf() splits on '/'.
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        for (const std::string& inc : QuotedIncludes(entry.path()))
            if (auto why = Breach(rel, inc)) breaches.push_back(*why);
    }
    // Without this, a scan that found nothing would pass with no breaches.
    EXPECT_GT(files, 100) << "the scan found the sources";
    // Collects the breaches into one failure message, so a single run lists them all.
    std::ostringstream all;
    for (const auto& b : breaches) all << "\n  " << b;
    EXPECT_TRUE(breaches.empty()) << breaches.size() << " include(s) against the layers:" << all.str();
}

TEST(ArchitectureLayers, EveryFolderOfSrcHasALayerAndIsNamedInTheMap) {
    const fs::path root = SourceRoot();
    std::ifstream doc(root.parent_path() / "docs" / "ARCHITECTURE.md");
    ASSERT_TRUE(doc) << "docs/ARCHITECTURE.md is missing";
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string map((std::istreambuf_iterator<char>(doc)), std::istreambuf_iterator<char>());
    // A set, so a folder with many files is checked once.
    std::set<std::string> folders;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && IsSource(entry.path()))
            if (auto f = FolderOf(fs::relative(entry.path(), root).generic_string())) folders.insert(*f);
    for (const std::string& f : folders) {
        EXPECT_TRUE(Layers().count(f)) << f << "/ has no layer in this test";
        // Looks for the name in backticks with its trailing slash, such as `ui/`, so the bare word
        // in prose does not count.
        EXPECT_NE(map.find("`" + f + "/`"), std::string::npos)
            << f << "/ is not named in docs/ARCHITECTURE.md";
    }
}
