// tavo-save: print a save file tag by tag or a history file, and build the shipped tryte code asset.
#include "engine/Storage.h"
#include "engine/TaggedFile.h"
#include "progress/DailyStreaks.h"
#include "progress/HistoryFile.h"
#include "progress/TryteCode.h"

#include <cstdio>
#include <string>
#include <vector>

// The listing of the file; each problem found is added to damage as one line.
std::string Dump(const std::string& bytes, std::string& damage);
// Command-line front end for save files, history files and the tryte asset. main picks a handler
// by the first argument and passes it the rest; what the handler returns becomes the exit status:
// 0 for success, 1 for a file that is damaged or cannot be read or written, 2 for wrong usage.
// Listings go to standard output and problems to standard error, so the two can be redirected
// apart. Dump and BuildTryteAsset are declared here by hand, so a change to either signature must
// be repeated here.
TryteCode BuildTryteAsset();

namespace {
void Usage(FILE* out) {
    std::fprintf(
        out, "usage: tavo-save COMMAND\n\n"
             "commands:\n"
             "  dump FILE      print every tag of a save file with its type and value; exits 1 when\n"
             "                 the file is damaged, naming the offset and what was expected there, or\n"
             "                 when it cannot be read (a folder, a device, more than 16 MiB)\n"
             "  history FILE   print a history file (history.txt) as the game reads it, with its daily\n"
             "                 streaks as of the last day it holds; exits 1 when lines are damaged\n"
             "  trytes [FILE]  write the tryte code asset (data/trytes.txt) to FILE or standard output\n");
}

int DumpCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        Usage(stderr);
        return 2;
    }
    // Folders, devices and files larger than any save are refused, as the game refuses them.
    std::string bytes, error;
    if (!Storage::ReadFile(args[0], bytes, error, TaggedFile::kMaxFileBytes)) {
        std::fprintf(stderr, "tavo-save: %s: %s\n", args[0].c_str(),
                     error == "missing" ? "no such file" : error.c_str());
        return 1;
    }
    std::string damage;
    std::fputs(Dump(bytes, damage).c_str(), stdout);
    // Prints each line of damage with the file's name in front. The loop needs the newline that
    // ends every entry: without one, find would return npos, and end + 1 would wrap to 0 and start
    // over.
    for (size_t pos = 0; pos < damage.size();) {
        const size_t end = damage.find('\n', pos);
        std::fprintf(stderr, "tavo-save: %s: %s\n", args[0].c_str(), damage.substr(pos, end - pos).c_str());
        pos = end + 1;
    }
    return damage.empty() ? 0 : 1;
}

int HistoryCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        Usage(stderr);
        return 2;
    }
    std::string bytes, error;
    if (!Storage::ReadFile(args[0], bytes, error, HistoryFile::kMaxFileBytes)) {
        std::fprintf(stderr, "tavo-save: %s: %s\n", args[0].c_str(),
                     error == "missing" ? "no such file" : error.c_str());
        return 1;
    }
    int bad = 0;
    // Damaged lines are counted in bad while the rest is kept, so the listing and streaks still
    // appear before the exit status of 1.
    const PlayHistory history = PlayHistory::Parse(bytes, &bad);
    std::fputs(history.Format().c_str(), stdout);
    // The streaks are counted to the latest day played in the file, not to today, so the same file
    // gives the same figures whenever it is printed. Levels and sets are both scanned in full, so
    // their order does not matter.
    LocalDate last;
    for (const LevelRecord& l : history.Levels())
        if (l.played.DayNumber() > last.DayNumber()) last = l.played;
    for (const SetRecord& s : history.Sets())
        if (s.played.DayNumber() > last.DayNumber()) last = s.played;
    const DailyStreaks streaks = CountDailyStreaks(history, last);
    std::printf("# %zu levels, %zu sets, %zu folded months; on %s: streak %d, longest %d, days played %d, "
                "days finished %d\n",
                history.Levels().size(), history.Sets().size(), history.Months().size(),
                last.ToString().c_str(), streaks.current, streaks.longest, streaks.daysPlayed,
                streaks.daysFinished);
    if (bad > 0) std::fprintf(stderr, "tavo-save: %s: %d damaged line(s) left out\n", args[0].c_str(), bad);
    return bad > 0 ? 1 : 0;
}

int TrytesCommand(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        Usage(stderr);
        return 2;
    }
    const std::string text = BuildTryteAsset().Serialise();
    if (args.empty()) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    // Binary mode keeps the newlines as they are on Windows too, so the asset has the same bytes
    // on each platform.
    std::FILE* f = std::fopen(args[0].c_str(), "wb");
    // The close is checked as well, because buffered data may reach the disk only then and a full
    // disk can first show up there.
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
        std::perror(("tavo-save: " + args[0]).c_str());
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        // Help that was asked for goes to standard output with status 0; a missing command is an
        // error and goes to standard error with status 2.
        Usage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "dump") return DumpCommand(args);
    if (command == "trytes") return TrytesCommand(args);
    if (command == "history") return HistoryCommand(args);
    std::fprintf(stderr, "tavo-save: unknown command '%s'\n", command.c_str());
    Usage(stderr);
    return 2;
}
