// Command-line parsing with a clear message for every bad value.
#include "app/CommandLine.h"

#include "engine/Localization.h"

#include <charconv>
#include <cstdio>

namespace {
// The whole string must be one decimal number: from_chars stops at the first character that does
// not fit, and p == end refuses what is left over, so "12x" fails. A number too large for int64_t
// fails through ec. After a failure out may already hold a value (12 here), so look at the result
// first.
bool ParseInt(const std::string& s, int64_t& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && p == end;
}

// The length is tested first, which keeps s[4], s[7] and the three substr calls inside the string.
bool ValidDate(const std::string& s) {
    int64_t y, m, d;
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    if (!ParseInt(s.substr(0, 4), y) || !ParseInt(s.substr(5, 2), m) || !ParseInt(s.substr(8, 2), d))
        return false;
    // The month has to be in range before the return below uses m - 1 as an index into kDays.
    if (y < 1970 || m < 1 || m > 12 || d < 1) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // For 2024-02-29 the year divides by 4 and not by 100, so the limit is 28 + 1 = 29 and the day
    // passes; in 2100 the limit stays 28.
    return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

// Tests the shape only, not whether such a set or level exists: 1 to 8 letters or digits, a colon,
// then 1 to 999. A second colon falls into the number part, so "A:1:2" is refused.
bool ValidSetLevel(const std::string& s) {
    size_t colon = s.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 8) return false;
    // isalnum is undefined for negative values other than EOF, so the cast is needed for bytes
    // above 127.
    for (size_t i = 0; i < colon; ++i)
        if (!std::isalnum(static_cast<unsigned char>(s[i]))) return false;
    int64_t level;
    return ParseInt(s.substr(colon + 1), level) && level >= 1 && level <= 999;
}
} // namespace

// Nothing ties this text to Parse: a new option or a changed range has to be written in both
// places.
const char* CommandLine::HelpText() {
    return "usage: tavo [options]\n"
           "\n"
           "  --help                 show this help and exit\n"
           "  --version              print the version and exit\n"
           "  --fullscreen           fill the screen (F11 or Alt+Enter switch while playing)\n"
           "  --windowed             play in a window\n"
           "  --window WxH           window size (the last one is remembered; 540x960 at first; made\n"
           "                         smaller to fit the display), or the off-screen size when headless\n"
           "  --data-dir DIR         folder of the save file and preferences\n"
           "                         (default: the user's data folder, ~/.local/share/tavo on Linux)\n"
           "  --mute                 no sound in this run (the saved sound setting is kept)\n"
           "  --language NAME        play in this language (English, French, Japanese, ...) and keep it\n"
           "  --date YYYY-MM-DD      play as if today were this date\n"
           "\n"
           "play-testing:\n"
           "  --level SET:LEVEL      start in a campaign level, e.g. A:1\n"
           "  --daily SET:LEVEL      start in a daily level of the date\n"
           "  --random 0|1|2         start a random run with that button's settings\n"
           "  --headless             run without a window, with a fixed 1/60 s step\n"
           "  --frames N             stop after N frames (otherwise run until the game or the script ends)\n"
           "  --screenshot FILE.png  after the last frame, draw off screen and save a PNG\n"
           "  --script FILE          play a headless input script (its commands are listed in the README);\n"
           "                         exits 1 when a line is malformed or a check in it fails\n"
           "  --check-marks          build every frame's picture in full and log an error when it changed\n"
           "                         with nothing marked changed (headless: at the --window size)\n";
}

// Reads args from left to right and writes each accepted option straight into the members, so
// those before a bad one stay set when false is returned. Every element is taken as an option or
// its value, so the program name must not be in args.
bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string opt = args[i], value;
        bool inlineValue = false;
        size_t eq = opt.find('=');
        // Splits at the first '=', so "--data-dir=/a=b" gives "--data-dir" and "/a=b". inlineValue
        // is kept apart from value so that "--data-dir=" counts as an empty value and does not
        // swallow the next word.
        if (opt.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = opt.substr(eq + 1);
            opt = opt.substr(0, eq);
            inlineValue = true;
        }
        // Moving i on keeps the loop from reading the value as an option. The next word is taken
        // whatever it looks like, even when it starts with dashes.
        auto takeValue = [&]() {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                error = opt + " needs a value (see --help)";
                return false;
            }
            value = args[++i];
            return true;
        };
        // Returns false so that a branch can set the error and leave in one statement. It quotes
        // value, so takeValue has to run first.
        auto bad = [&](const std::string& expected) {
            error = "bad value \"" + value + "\" for " + opt + ": expected " + expected;
            return false;
        };

        // Only sets a flag; parsing goes on, so a bad option after --help is still reported.
        if (opt == "--help" || opt == "-h") {
            help = true;
        } else if (opt == "--version") {
            version = true;
        } else if (opt == "--headless") {
            headless = true;
        } else if (opt == "--fullscreen" || opt == "--windowed") {
            const bool full = opt == "--fullscreen";
            // Giving the same one twice is fine; only the opposite of an earlier choice is
            // refused.
            if (fullScreen && *fullScreen != full) {
                error = "--fullscreen and --windowed contradict each other: give one";
                return false;
            }
            fullScreen = full;
        } else if (opt == "--mute") {
            mute = true;
        } else if (opt == "--check-marks") {
            checkMarks = true;
        } else if (opt == "--frames") {
            if (!takeValue()) return false;
            // A negative count is refused because -1 in this field means no limit.
            if (!ParseInt(value, frames) || frames < 0) return bad("a frame count of 0 or more");
        } else if (opt == "--screenshot") {
            if (!takeValue()) return false;
            if (value.empty()) return bad("a file name ending in .png");
            screenshot = value;
        } else if (opt == "--window") {
            if (!takeValue()) return false;
            // "540x960" splits at index 3 into 540 and 960. A second 'x' stays in the height and
            // makes ParseInt fail.
            size_t x = value.find('x');
            int64_t w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(value.substr(0, x), w) ||
                !ParseInt(value.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192)
                return bad("WIDTHxHEIGHT, each from 64 to 8192, e.g. 540x960");
            windowWidth = int(w);
            windowHeight = int(h);
            // Tells a size given as 540x960 apart from the default with the same numbers.
            windowSizeGiven = true;
        } else if (opt == "--data-dir") {
            if (!takeValue()) return false;
            if (value.empty()) return bad("a folder");
            game.dataDir = value;
        } else if (opt == "--date") {
            if (!takeValue()) return false;
            if (!ValidDate(value)) return bad("a date YYYY-MM-DD from 1970 on");
            game.date = value;
        } else if (opt == "--level" || opt == "--daily") {
            if (!takeValue()) return false;
            if (!ValidSetLevel(value)) return bad("SET:LEVEL, e.g. A:1");
            (opt == "--level" ? game.level : game.daily) = value;
        } else if (opt == "--random") {
            if (!takeValue()) return false;
            int64_t r;
            if (!ParseInt(value, r) || r < 0 || r > 2) return bad("0, 1 or 2");
            game.randomRun = int(r);
        } else if (opt == "--language") {
            if (!takeValue()) return false;
            if (!Localization::IsKnown(value)) {
                // The names come from the language table itself, so the message follows any change
                // to it.
                std::string names;
                for (const Localization::Language& l : Localization::Languages())
                    names += std::string(names.empty() ? "" : ", ") + "\"" + l.name + "\"";
                return bad("one of " + names);
            }
            game.language = value;
        } else if (opt == "--script") {
            if (!takeValue()) return false;
            if (value.empty()) return bad("a script file");
            script = value;
        } else {
            // Shows args[i] and not opt, so a part after '=' is seen too. A word without dashes
            // also ends here.
            error = "unknown option " + args[i] + " (see --help)";
            return false;
        }
    }
    // Checks across options wait until the whole line is read, so --headless may come after
    // --script.
    if (!script.empty() && !headless) {
        error = "--script needs --headless";
        return false;
    }
    // Each bool adds 0 or 1: "--level A:1 --random 0" gives 1 + 0 + 1 = 2 and is refused.
    // has_value is needed because 0 is a valid random run.
    int modes = !game.level.empty() + !game.daily.empty() + game.randomRun.has_value();
    if (modes > 1) {
        error = "--level, --daily and --random choose how the game starts: give at most one";
        return false;
    }
    return true;
}
