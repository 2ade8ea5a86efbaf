// The levels tool's generation commands: one level from explicit settings, a theme's levels, a day's sets,
// a random button's run.
#include "Commands.h"

#include "campaign/BoardSurvey.h"
#include "generation/Generation.h"
#include "generation/GenerationReport.h"
#include "generation/LevelText.h"
#include "generation/ThemeList.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace {
// Parsed "--name value" and "--flag" arguments; anything malformed is reported once.
struct Options {
    // Keys keep their leading dashes, as in "--size". A repeated option overwrites the earlier
    // value, so the last one wins.
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    // Empty while parsing succeeds. Callers test it before they use the values, since an error
    // leaves the rest of the arguments unread.
    std::string error;
};

// Walks the arguments once and stops at the first one it can't place. The two sets name what a
// command accepts, so a new option must be added there as well as in the command's usage text.
// Values are stored as text, and each command checks them itself.
Options ParseOptions(const std::vector<std::string>& args, const std::set<std::string>& valued,
                     const std::set<std::string>& flags) {
    Options o;
    for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        const std::string& a = args[i];
        if (valued.count(a)) {
            // The next argument is taken as the value whatever it looks like: "--size --seed"
            // stores "--seed" as the size, and the command's own check then refuses it.
            if (i + 1 >= args.size())
                o.error = a + " needs a value";
            else
                o.values[a] = args[++i];
        } else if (flags.count(a)) {
            o.flags.insert(a);
        } else {
            o.error = "unknown argument '" + a + "'";
        }
    }
    return o;
}

// Accepts a whole decimal int with an optional minus sign. Empty text, a plus sign, spaces,
// trailing characters and values outside int's range all give nullopt.
std::optional<int> ParseInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it can't use and still reports success, so the end
    // test is what refuses "12x".
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Returns 2 so that a command can report bad arguments and leave in one statement. A generation
// that fails returns 1 instead.
int Fail(const char* command, const std::string& message) {
    std::fprintf(stderr, "tavo-levels %s: %s\n", command, message.c_str());
    return 2;
}

// "portrait" (the default) or "landscape"; false for anything else.
bool ParseOrientation(const Options& o, bool& landscape) {
    // The output is set before any test, so it is portrait even when the function returns false.
    auto it = o.values.find("--orientation");
    landscape = false;
    if (it == o.values.end() || it->second == "portrait") return true;
    if (it->second == "landscape") {
        landscape = true;
        return true;
    }
    return false;
}

// Checks the arguments one by one into a Generation, then prints the report made from it. Options
// not given leave the Generation's own defaults in place, except for the shuffle setting, which is
// written on each run.
int GenerateCommand(const std::vector<std::string>& args) {
    const char* cmd = "generate";
    Options o = ParseOptions(
        args, {"--size", "--lengths", "--crossing", "--multi", "--seed", "--orientation"}, {"--no-shuffle"});
    if (!o.error.empty()) return Fail(cmd, o.error);
    for (const char* required : {"--size", "--lengths", "--crossing"})
        if (!o.values.count(required)) return Fail(cmd, std::string(required) + " is required");

    Generation gen;
    const std::string& size = o.values["--size"];
    const size_t x = size.find('x');
    // Without an 'x' both sides become nullopt, which keeps x + 1 from being computed on npos.
    // "10x8" gives 10 and 8, while "10x8x2" fails because the height text is "8x2".
    auto w = x == std::string::npos ? std::nullopt : ParseInt(size.substr(0, x));
    auto h = x == std::string::npos ? std::nullopt : ParseInt(size.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > 64 || *h > 64)
        return Fail(cmd, "--size must be WIDTHxHEIGHT with sides 1 to 64, not '" + size + "'");
    gen.sizex = *w;
    gen.sizey = *h;

    std::vector<int> lengths;
    const std::string& list = o.values["--lengths"];
    // The test is <= so that an empty last part is still read: for "5," start becomes 2, equal to
    // the size, and the empty part is refused. "12,8" gives 12, then 8, and ends with start at 5.
    for (size_t start = 0; start <= list.size();) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        auto v = ParseInt(list.substr(start, comma - start));
        if (!v || *v < 0 || *v > 999)
            return Fail(cmd, "--lengths must be 1 to 3 numbers 0..999, not '" + list + "'");
        lengths.push_back(*v);
        start = comma + 1;
    }
    if (lengths.empty() || lengths.size() > 3)
        return Fail(cmd, "--lengths must be 1 to 3 numbers 0..999, not '" + list + "'");
    // Lengths left out become 0, so "12,8" is stored as 12, 8, 0.
    lengths.resize(3, 0);
    gen.tavo1Length = lengths[0];
    gen.tavo2Length = lengths[1];
    gen.tavo3Length = lengths[2];

    auto crossing = ParseInt(o.values["--crossing"]);
    if (!crossing || *crossing < 1) return Fail(cmd, "--crossing must be a number of at least 1");
    gen.maxNumCrossing = *crossing;
    // Negative numbers are let through here, unlike for the other limits, because they stand for
    // no limit.
    if (o.values.count("--multi")) {
        auto multi = ParseInt(o.values["--multi"]);
        if (!multi) return Fail(cmd, "--multi must be a number (negative for no limit)");
        gen.maxMulti = *multi;
    }
    if (o.values.count("--seed")) {
        auto seed = ParseInt(o.values["--seed"]);
        if (!seed) return Fail(cmd, "--seed must be a 32-bit number");
        gen.seed = *seed;
    }
    gen.shuffleTypes = !o.flags.count("--no-shuffle");
    bool landscape = false;
    if (!ParseOrientation(o, landscape)) return Fail(cmd, "--orientation must be portrait or landscape");
    // The report is one finished string. The check after printing finds a failure by searching
    // that text, so the report's " failed" line ending and the search must change together.
    const std::string report = GenerationReport::GeneratorLevel(gen, landscape);
    std::fputs(report.c_str(), stdout);
    // The level is still printed when every attempt failed, but the run reports the failure.
    if (report.find(" failed\n") != std::string::npos) {
        // Goes to stderr so that redirected output holds just the report.
        std::fprintf(stderr, "tavo-levels generate: no level met the settings within %d attempts\n",
                     Generation::kMaxGenerationAttempts);
        return 1;
    }
    return 0;
}

// Prints a run of levels for one theme. Seed defaults to 0 and count to 1.
int ThemeCommand(const std::vector<std::string>& args) {
    const char* cmd = "theme";
    Options o = ParseOptions(args, {"--theme", "--seed", "--count", "--orientation"}, {});
    if (!o.error.empty()) return Fail(cmd, o.error);
    // The list is filled here to learn the valid index range; the report is given the index, not
    // the list.
    ThemeList list;
    list.InitLocalThemes();
    // A missing --theme becomes empty text, which ParseInt refuses, so one message covers both a
    // missing and a bad index.
    auto theme = ParseInt(o.values.count("--theme") ? o.values["--theme"] : "");
    if (!theme || *theme < 0 || *theme >= int(list.themes.size()))
        return Fail(cmd, "--theme must be a theme index 0 to " + std::to_string(list.themes.size() - 1));
    // The default goes through ParseInt as text too, so typed and default values share one path.
    auto seed = ParseInt(o.values.count("--seed") ? o.values["--seed"] : "0");
    if (!seed) return Fail(cmd, "--seed must be a 32-bit number");
    auto count = ParseInt(o.values.count("--count") ? o.values["--count"] : "1");
    if (!count || *count < 1 || *count > 100000) return Fail(cmd, "--count must be 1 to 100000");
    bool landscape = false;
    if (!ParseOrientation(o, landscape)) return Fail(cmd, "--orientation must be portrait or landscape");
    std::fputs(GenerationReport::ThemeLevels(*theme, *seed, *count, landscape).c_str(), stdout);
    return 0;
}

int DailyCommand(const std::vector<std::string>& args) {
    const char* cmd = "daily";
    Options o = ParseOptions(args, {"--date", "--orientation"}, {});
    if (!o.error.empty()) return Fail(cmd, o.error);
    if (!o.values.count("--date")) return Fail(cmd, "--date YYYY-MM-DD is required");
    // The text must pass LocalDate's own parsing before the report sees it; the result is
    // dereferenced below only after this test.
    auto date = LocalDate::Parse(o.values["--date"]);
    if (!date)
        return Fail(cmd, "--date must be a calendar date YYYY-MM-DD, not '" + o.values["--date"] + "'");
    bool landscape = false;
    if (!ParseOrientation(o, landscape)) return Fail(cmd, "--orientation must be portrait or landscape");
    std::fputs(GenerationReport::Daily(*date, landscape).c_str(), stdout);
    return 0;
}

// The levels of one random-level button's run as level play makes them from a fresh generator.
int RandomCommand(const std::vector<std::string>& args) {
    const char* cmd = "random";
    Options o = ParseOptions(args, {"--button", "--count", "--orientation"}, {});
    if (!o.error.empty()) return Fail(cmd, o.error);
    // As with a theme index, a missing button fails the same test as a malformed one.
    auto button = ParseInt(o.values.count("--button") ? o.values["--button"] : "");
    if (!button || *button < 0 || *button > 2) return Fail(cmd, "--button must be 0, 1 or 2");
    auto count = ParseInt(o.values.count("--count") ? o.values["--count"] : "1");
    if (!count || *count < 1 || *count > 100000) return Fail(cmd, "--count must be 1 to 100000");
    bool landscape = false;
    if (!ParseOrientation(o, landscape)) return Fail(cmd, "--orientation must be portrait or landscape");
    // Levels are printed from the callback as the run hands them over, rather than gathered into
    // one string first. Each gets a "# " line with its name, then its text.
    BoardSurvey::ForEachRandomRunBoard(
        *button, landscape, *count, [](const std::string& name, const BoardLayout& level) {
            std::printf("# %s\n%s\n", name.c_str(), FormatLevel(level).c_str());
        });
    return 0;
}

// These objects exist for their constructors, which run at program start and register the
// commands. Nothing else refers to them, so if this code is put in a static library the linker may
// leave it out, and the commands with it.
const CommandRegistrar
    kGenerateCommand("generate",
                     "generate --size WxH --lengths L1,L2,L3 --crossing N [--multi M] [--seed S] "
                     "[--orientation portrait|landscape] [--no-shuffle]",
                     GenerateCommand);
const CommandRegistrar
    kThemeCommand("theme", "theme --theme I [--seed S] [--count N] [--orientation portrait|landscape]",
                  ThemeCommand);
const CommandRegistrar kDailyCommand("daily", "daily --date YYYY-MM-DD [--orientation portrait|landscape]",
                                     DailyCommand);
const CommandRegistrar kRandomCommand("random",
                                      "random --button B [--count N] [--orientation portrait|landscape]   a "
                                      "random-level button's run from a fresh start",
                                      RandomCommand);
} // namespace
