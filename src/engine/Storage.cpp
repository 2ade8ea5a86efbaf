// The player data folder.
#include "engine/Storage.h"

namespace Storage {
namespace {
std::string g_Dir = "./";
}
void SetDataDir(const std::string& dir) {
    g_Dir = dir.empty() ? "./" : dir;
    if (g_Dir.back() != '/') g_Dir += '/';
}
const std::string& DataDir() { return g_Dir; }
std::string PathOf(const std::string& name) { return g_Dir + name; }
} // namespace Storage
