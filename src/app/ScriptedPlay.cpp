// Script commands that play the game through its grid, its solver and its own checks.
#include "app/ScriptedPlay.h"

#include "board/Solver.h"
#include "core/ScreenStack.h"
#include "engine/Camera.h"
#include "engine/FloatChars.h"
#include "engine/Localization.h"
#include "engine/Storage.h"
#include "engine/TaggedFile.h"
#include "flow/PlayerTools.h"
#include "flow/Screens.h"
#include "flow/StateGame.h"
#include "flow/StateMenu.h"
#include "generation/Clock.h"
#include "platform/headless/InputScript.h"
#include "progress/DailyStreaks.h"
#include "progress/HistoryFile.h"
#include "progress/SaveData.h"
#include "progress/TryteManager.h"
#include "render/GameView.h"
#include "render/GridLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
// Frames a finger rests on each cell of a drag: enough for the touch input to see every cell.
constexpr int64_t kFramesPerStep = 2;
// Frames between a finger's lift and its next touch: the touch input keeps an ended finger's id out of use
// for a frame, as a real finger is never back within one.
constexpr int64_t kFramesAfterLift = 3;
// Far beyond what any shipped or generated level needs, so a broken level fails instead of hanging.
constexpr uint64_t kSolveBudget = 50'000'000;

// The whole word must be a number, and a finite one: infinity or NaN would otherwise end up as a
// touch position.
bool ParseFloat(const std::string& s, float& out) {
    auto [p, ec] = FloatChars::FromChars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Reads a whole number from 0 up. Negative input is refused because -1 stands for "no index" in
// SaveKey. The script's counts are read with it too, so callers that need at least 1 test that
// themselves.
bool ParseIndex(std::string_view s, int32_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

// Puts one space between the words from index from on; when there are none the result is empty.
std::string Join(const std::vector<std::string>& words, size_t from) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
    return out;
}

// Grid positions as pairs of numbers; "" or what is wrong.
std::string ParsePositions(const std::vector<std::string>& args, size_t minPairs, std::vector<Vector2>& out) {
    // With minPairs 2 the message asks for "4 or more" numbers. Refusing an odd count here is what
    // lets the loop read args[i + 1]. There is no upper limit, so a caller that wants exactly one
    // pair has to test the size itself.
    if (args.size() < 2 * minPairs || args.size() % 2 != 0)
        return "expected " + std::to_string(minPairs == 1 ? 2 : 2 * minPairs) +
               (minPairs == 1 ? "" : " or more") + " grid numbers in pairs";
    // When a later pair is bad, out keeps the pairs before it, so use it only when the returned
    // text is empty.
    out.clear();
    for (size_t i = 0; i < args.size(); i += 2) {
        Vector2 g;
        if (!ParseFloat(args[i], g.x) || !ParseFloat(args[i + 1], g.y))
            return "\"" + args[i] + " " + args[i + 1] + "\" is not a grid position";
        out.push_back(g);
    }
    return "";
}

// The commands below that touch the board press, move and lift a finger themselves, so they cannot
// start while the script still holds it down. Empty text means it is free, the same convention as
// in the commands' own results.
std::string NeedFinger(const InputScript& script, const char* what) {
    if (script.IsDown(0)) return std::string(what) + " needs finger 0, which the script holds down";
    return "";
}

// Queues one touch through the points; screen must hold at least one, as front() is read
// unchecked. Three points take 9 frames: press, 2 frames, move, 2 frames, move, 2 frames, lift,
// then 3 frames of rest. That closing rest lets the caller queue another drag straight after.
void QueueDrag(InputScript& script, const std::vector<Vector2>& screen) {
    script.Press(screen.front());
    for (size_t i = 1; i < screen.size(); ++i) {
        script.Advance(kFramesPerStep);
        script.MoveTo(screen[i]);
    }
    script.Advance(kFramesPerStep);
    script.Release();
    script.Advance(kFramesAfterLift);
}

// The save record's value as text: the whole value, a row or element of an array (index -1: none).
std::string ValueText(const TaggedFile::Value& value, int32_t i, int32_t j, std::string& problem) {
    // Numbers are separated by spaces ("3 5 8"), while bools are packed without them ("101").
    // Bools and integers both go through int64_t, so a bool is written as 1 or 0.
    auto out = [&](auto&& seq, bool packed) {
        std::string s;
        for (size_t k = 0; k < seq.size(); ++k) {
            if (k && !packed) s += " ";
            using E = std::decay_t<decltype(seq[k])>;
            if constexpr (std::is_same_v<E, std::string>)
                s += seq[k];
            else
                s += std::to_string(int64_t(seq[k]));
        }
        return s;
    };
    return std::visit(
        [&](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int32_t> ||
                          std::is_same_v<V, std::string>) {
                // The value is still returned along with the problem, so the caller has to test
                // problem before it uses the text.
                if (i >= 0) problem = "the record is not an array";
                if constexpr (std::is_same_v<V, bool>)
                    return v ? "true" : "false";
                else if constexpr (std::is_same_v<V, int32_t>)
                    return std::to_string(v);
                else
                    return v;
            } else if constexpr (std::is_same_v<V, Array2D<bool>> || std::is_same_v<V, Array2D<int32_t>>) {
                using E = std::decay_t<decltype(v.At(0, 0))>;
                const bool packed = std::is_same_v<E, bool>;
                // The whole array is its rows joined by '/': two rows of three bools read
                // "101/010", two rows of two integers "1 2/3 4". The cells lie row after row, so
                // row r spans r * cols up to (r + 1) * cols.
                if (i < 0) {
                    std::string s;
                    for (int32_t r = 0; r < v.rows; ++r)
                        s += (r ? "/" : "") + out(std::vector<E>(v.cells.begin() + r * v.cols,
                                                                 v.cells.begin() + (r + 1) * v.cols),
                                                  packed);
                    return s;
                }
                // i is 0 or more here. A missing column is -1, passes this test and leads to the
                // whole row below.
                if (i >= v.rows || j >= v.cols) {
                    problem =
                        "the record has " + std::to_string(v.rows) + " rows of " + std::to_string(v.cols);
                    return "";
                }
                if (j < 0)
                    return out(
                        std::vector<E>(v.cells.begin() + i * v.cols, v.cells.begin() + (i + 1) * v.cols),
                        packed);
                return std::to_string(int64_t(v.At(i, j)));
            } else {
                const bool packed = std::is_same_v<V, std::vector<bool>>;
                // A second index makes no sense for a plain list; problem is set and the caller
                // reports it instead of the text.
                if (j >= 0) problem = "the record has one dimension";
                if (i < 0) return out(v, packed);
                // A negative i has already returned, so the cast to size_t cannot turn it into a
                // huge index.
                if (size_t(i) >= v.size()) {
                    problem = "the record has " + std::to_string(v.size()) + " elements";
                    return "";
                }
                // Copies the one element into a list of the same type, so that out writes it just
                // as it would within the whole list, whatever the element type.
                return out(V(v.begin() + i, v.begin() + i + 1), packed);
            }
        },
        value);
}

// A parsed save key. "tag" leaves both indexes at -1, "tag[2]" sets only i, and "tag[2,5]" sets
// both. In a key that parsed well, j is never set without i.
struct SaveKey {
    std::string tag;
    int32_t i = -1, j = -1;
};

// Splits a key of the form tag, tag[i] or tag[i,j]; false means another shape. It does not look at
// whether such a record exists.
bool ParseSaveKey(const std::string& key, SaveKey& out) {
    size_t open = key.find('[');
    // Without a bracket open is npos and substr takes the whole key. Assigning a new SaveKey also
    // puts both indexes back to -1.
    out = SaveKey{key.substr(0, open)};
    if (out.tag.empty()) return false;
    if (open == std::string::npos) return true;
    // With '[' found and ']' last, the key holds at least open + 2 characters, so the length below
    // cannot wrap around. For "grid[2,5]" open is 4 and the length 9 - 4 - 2 = 3, which gives
    // "2,5". "grid[]" leaves an empty text that ParseIndex refuses.
    if (key.back() != ']') return false;
    std::string_view inside(key.data() + open + 1, key.size() - open - 2);
    size_t comma = inside.find(',');
    if (comma == std::string_view::npos) return ParseIndex(inside, out.i);
    return ParseIndex(inside.substr(0, comma), out.i) && ParseIndex(inside.substr(comma + 1), out.j);
}

// Bools may be written as true/false or 1/0 on either side.
std::string Normalise(const std::string& s) {
    // Only a value that is exactly one of the two words changes. A packed row such as "101"
    // already uses digits, and a text record holding "true" compares equal to 1.
    if (s == "true") return "1";
    if (s == "false") return "0";
    return s;
}

// Compares one record of the save file on disk with the text in the script, and returns empty text
// when they match. The file is read anew on each call, so a change the game holds only in memory
// does not count yet.
std::string ExpectSave(const std::vector<std::string>& args) {
    SaveKey key;
    // The result can be ignored because the command's own argument check has already parsed the
    // same key.
    ParseSaveKey(args[0], key);
    const std::string expected = Join(args, 1);
    const std::string path = Storage::PathOf(SaveData::kSaveFileName);
    const std::string head = "expect-save " + args[0] + " " + expected + ": ";
    std::string bytes, error;
    if (!Storage::ReadFile(path, bytes, error, TaggedFile::kMaxFileBytes))
        return head + "the save file " + path + " cannot be read (" + error + ")";
    TaggedFile::ParseResult parsed = TaggedFile::Parse(bytes);
    // The first record with the tag is the one compared.
    auto record = std::find_if(parsed.records.begin(), parsed.records.end(),
                               [&](const TaggedFile::Record& r) { return r.tag == key.tag; });
    // The records that could be parsed are searched even when the file is damaged; the damage is
    // mentioned only when the wanted record is missing.
    if (record == parsed.records.end())
        return head + "the save file has no record \"" + key.tag + "\"" +
               (parsed.Ok() ? "" : " (it is damaged " + parsed.Describe() + ")");
    std::optional<TaggedFile::Value> value = TaggedFile::Decode(*record, error);
    if (!value) return head + "the record cannot be read: " + error;
    std::string problem;
    const std::string actual = ValueText(*value, key.i, key.j, problem);
    // Has to come before the comparison: with a problem set, actual may be empty or the text of a
    // record that the key does not fit.
    if (!problem.empty()) return head + problem;
    if (Normalise(actual) != Normalise(expected)) return head + "the save file holds " + actual;
    return "";
}
// What the history file on disk holds: "levels N", "sets N", "streak N" (the current daily streak today),
// or "line TEXT" (a line holding TEXT).
std::string ExpectHistory(const std::vector<std::string>& args) {
    // The words after the first are joined again, so the text looked for by "line" may contain
    // spaces.
    const std::string what = args[0], expected = Join(args, 1);
    const std::string path = Storage::PathOf(PlayHistory::kFileName);
    const std::string head = "expect-history " + what + " " + expected + ": ";
    std::string text, error;
    if (!Storage::ReadFile(path, text, error, HistoryFile::kMaxFileBytes))
        return head + "the history file " + path + " cannot be read (" + error + ")";
    int bad = 0;
    const PlayHistory history = PlayHistory::Parse(text, &bad);
    // A damaged line fails each kind of check, "line" included, so a count can't pass on a history
    // that was only partly read.
    if (bad > 0) return head + "the history file has " + std::to_string(bad) + " damaged line(s)";
    std::string actual;
    // The command's argument check lets only the four names tested here through; another name
    // would leave actual empty.
    if (what == "levels") actual = std::to_string(history.Levels().size());
    if (what == "sets") actual = std::to_string(history.Sets().size());
    // Counted up to Clock::Today(), so the same file can give another streak on another day.
    if (what == "streak") actual = std::to_string(CountDailyStreaks(history, Clock::Today()).current);
    // Looks in the raw text of the file and not in the parsed history, and returns before the
    // comparison of counts below.
    if (what == "line") {
        if (text.find(expected) != std::string::npos) return "";
        return head + "no line holds it; the file is:\n" + text;
    }
    // Compared as text, so "07" does not match a count of 7.
    return actual == expected ? "" : head + "the history holds " + actual;
}
} // namespace

namespace {
// Ends the log sentence "the hint ..." that the hint command writes. The switch has no default, so
// a compiler can warn when a new kind of hint is missing here; None leaves the switch and gets the
// last line.
const char* HintWords(PlayerTools::HintShown shown) {
    switch (shown) {
    case PlayerTools::HintShown::Cell:
        return "marks a cell";
    case PlayerTools::HintShown::Step:
        return "draws a step";
    case PlayerTools::HintShown::Path:
        return "draws a path";
    case PlayerTools::HintShown::Stuck:
        return "finds the drawing cannot be finished";
    case PlayerTools::HintShown::Solved:
        return "finds the level solved";
    case PlayerTools::HintShown::UndoneBack:
        return "undoes back to where the level can be solved";
    case PlayerTools::HintShown::None:
        break;
    }
    return "finds nothing";
}
} // namespace

// Collects the names a script may use for a state: those of the screens, then those of the play
// phases within a game. The phases are walked by number up to PlayPhaseCount, so a new phase has
// to stand before that value to be found.
std::vector<std::string> ScriptedPlay::StateNames() {
    std::vector<std::string> names;
    for (const std::string& name : ScreenStack::Instance()->Names()) names.push_back(name);
    for (int s = 0; s < int(StateGame::PlayPhase::PlayPhaseCount); ++s)
        names.push_back(StateGame::Instance()->GetState(StateGame::PlayPhase(s))->ToString());
    return names;
}

// Gives the name of the top screen and, while that is the game screen, a space and the name of the
// current play phase. InState splits the text at that space, so a change of the format has to be
// made in both. Before there is a screen, a readable text is returned for the messages.
std::string ScriptedPlay::CurrentState() {
    EventState* top = ScreenStack::Exists() ? ScreenStack::Instance()->CurrentState() : nullptr;
    if (!top) return "none (before the first frame)";
    std::string name = top->ToString();
    // The game screen is recognised by its address, not its name. StateGame is asked for its phase
    // only once it exists, and without a current phase the screen's name stands alone.
    if (top == &ScreenStack::Instance()->GetState(Screen::kGame) && StateGame::Exists())
        if (EventState* stage = StateGame::Instance()->CurrentState()) name += " " + stage->ToString();
    return name;
}

// True when name is either the screen or the play phase, so a script can ask for whichever it
// cares about. Both names joined in one text do not match. The split is at the first space, so a
// screen's name must not contain one.
bool ScriptedPlay::InState(const std::string& name) {
    const std::string current = CurrentState();
    size_t space = current.find(' ');
    return current.substr(0, space) == name ||
           (space != std::string::npos && current.substr(space + 1) == name);
}

// Goes from grid to world through the layout, then from world to screen through the camera;
// without a camera the world position is used as it is. The result fits only the view at the
// moment of the call, so the commands convert when they run, not when their arguments are checked.
Vector2 ScriptedPlay::GridToScreen(Vector2 grid) {
    GridLayout* tavo = GridLayout::Instance();
    Camera* cam = tavo->GetCamera();
    Vector3 world = tavo->GridToWorld(grid);
    return cam ? cam->WorldToScreenPoint(world).Xy() : world.Xy();
}

// Solves the board in play and turns each path of the solution into a list of screen points for
// QueueDrag. Returns empty text on success, else the reason; paths is emptied first, so a failure
// leaves it empty.
std::string ScriptedPlay::SolutionOnScreen(std::vector<std::vector<Vector2>>& paths) {
    paths.clear();
    if (!InState("WithinLevel")) return "no level is being played (the state is " + CurrentState() + ")";
    const BoardLayout* layout = StateGame::Instance()->CurrentBoard();
    if (!layout) return "the level in play has no board";
    SolverResult r = Solver::Solve(*layout, 1, kSolveBudget);
    // The order matters: a malformed board is reported with its own error first. After that, "no
    // solution" is claimed only when the search was complete; an incomplete one means that the
    // solver stopped early, and proves nothing.
    if (r.malformed) return "the level cannot be played: " + r.error;
    if (!r.solvable) return r.complete ? "the level has no solution" : "the solver gave up";
    for (const auto& path : r.paths) {
        // An empty path has no first point to press, and QueueDrag needs one.
        if (path.empty()) continue;
        std::vector<Vector2> screen;
        for (IntVector2 c : path) screen.push_back(GridToScreen(Vector2(float(c.x), float(c.y))));
        paths.push_back(std::move(screen));
    }
    return "";
}

// True only while the menu is the top screen and itself says that the key quits. Both Exists tests
// come before any use of Instance, so a key that arrives before the menu is there gives false.
bool ScriptedPlay::KeyQuits(KeyCode key) {
    return StateMenu::Exists() && ScreenStack::Exists() &&
           ScreenStack::Instance()->CurrentState() == &ScreenStack::Instance()->GetState(Screen::kMenu) &&
           StateMenu::Instance()->KeyQuits(key);
}

// Searches on from the line after the last match, so successive calls need their texts in log
// order and one line serves only one of them. With the lines a, b, a, asking for b, a, b fails at
// the last. A failed search leaves the cursor where it was.
std::string ScriptedPlay::ExpectLog(const std::string& text) {
    const auto& entries = log_.Entries();
    for (size_t i = logCursor_; i < entries.size(); ++i)
        if (entries[i].message.find(text) != std::string::npos) {
            logCursor_ = i + 1;
            return "";
        }
    // A cursor above 0 stands one past the last matched line, so cursor - 1 names that line in the
    // message.
    return "expect-log " + text + ": no log line holds it" +
           (logCursor_ ? " after \"" + entries[logCursor_ - 1].message + "\"" : std::string());
}

// Adds the commands to script, each as a usage text, a check of its words and an action. Check and
// action return empty text for success, else what is wrong. Actions parse their words again
// without looking at the result, so they rely on the check having passed. Several keep a reference
// to script and one keeps this, so both must live as long as the commands can run.
void ScriptedPlay::Install(InputScript& script) {
    const std::vector<std::string> names = StateNames();
    // Holds its own copy of names, since the commands keep it after Install has returned. count is
    // the number of words in all, and testing it first makes a[0] valid.
    auto checkState = [names](const std::vector<std::string>& a, size_t count) -> std::string {
        if (a.size() != count) return "wrong number of arguments";
        if (std::find(names.begin(), names.end(), a[0]) == names.end())
            return "no state is named \"" + a[0] + "\"";
        return "";
    };

    script.AddCommand("tap", {"tap GX GY",
                              [](const std::vector<std::string>& a) {
                                  std::vector<Vector2> p;
                                  // ParsePositions alone would accept further pairs, so the exact
                                  // count is tested here.
                                  return a.size() == 2 ? ParsePositions(a, 1, p) : "expected 2 grid numbers";
                              },
                              [&script](const std::vector<std::string>& a) {
                                  if (std::string busy = NeedFinger(script, "tap"); !busy.empty())
                                      return busy;
                                  std::vector<Vector2> p;
                                  ParsePositions(a, 1, p);
                                  // The finger is down for one frame, then lifted and kept away
                                  // for kFramesAfterLift, so another touch can follow at once in
                                  // the script.
                                  script.Press(GridToScreen(p[0]));
                                  script.Advance(1);
                                  script.Release();
                                  script.Advance(kFramesAfterLift);
                                  return std::string();
                              }});
    script.AddCommand("drag", {"drag GX GY GX GY ...",
                               [](const std::vector<std::string>& a) {
                                   std::vector<Vector2> p;
                                   return ParsePositions(a, 2, p);
                               },
                               [&script](const std::vector<std::string>& a) {
                                   if (std::string busy = NeedFinger(script, "drag"); !busy.empty())
                                       return busy;
                                   std::vector<Vector2> p;
                                   ParsePositions(a, 2, p);
                                   // All points are converted before the first press, with the
                                   // view as it is now. No cells are filled in between: "drag 0 0
                                   // 0 3" is a press and a single move, so a script has to name
                                   // each cell it wants the finger to rest on.
                                   for (Vector2& g : p) g = GridToScreen(g);
                                   QueueDrag(script, p);
                                   return std::string();
                               }});
    script.AddCommand("solve", {"solve",
                                [](const std::vector<std::string>& a) {
                                    return a.empty() ? "" : "solve takes no arguments";
                                },
                                [&script](const std::vector<std::string>&) -> std::string {
                                    if (std::string busy = NeedFinger(script, "solve"); !busy.empty())
                                        return busy;
                                    std::vector<std::vector<Vector2>> paths;
                                    if (std::string why = SolutionOnScreen(paths); !why.empty())
                                        return "solve: " + why;
                                    // One drag for each path, one after the other; the rest at the
                                    // end of QueueDrag keeps them apart.
                                    for (const auto& screen : paths) QueueDrag(script, screen);
                                    return "";
                                }});
    // The player's tools, as their keys and buttons use them; each fails when it had nothing to do.
    auto tool = [](const char* name, std::function<std::string()> use) {
        return InputScript::Command{name,
                                    [name](const std::vector<std::string>& a) {
                                        return a.empty() ? "" : std::string(name) + " takes no arguments";
                                    },
                                    [use](const std::vector<std::string>&) { return use(); }};
    };
    // Looked up at each use, not once in Install, so the commands work with the tools that exist
    // when they run.
    auto tools = [] { return PlayerTools::Exists() ? PlayerTools::Instance() : nullptr; };
    auto notUsable = [](const char* name) {
        return std::string(name) + ": the level's tools cannot act now (the state is " + CurrentState() + ")";
    };
    // The four tools share this pattern: first whether the tools can act at all, then whether
    // there was something to do, so that the script's author can tell the two failures apart. [=]
    // copies the helper lambdas, which are locals of Install.
    script.AddCommand("undo", tool("undo", [=]() -> std::string {
                          PlayerTools* t = tools();
                          if (!t || !t->Usable()) return notUsable("undo");
                          return t->Undo() ? "" : "undo: there is nothing to undo";
                      }));
    script.AddCommand("redo", tool("redo", [=]() -> std::string {
                          PlayerTools* t = tools();
                          if (!t || !t->Usable()) return notUsable("redo");
                          return t->Redo() ? "" : "redo: there is nothing to redo";
                      }));
    script.AddCommand("restart", tool("restart", [=]() -> std::string {
                          PlayerTools* t = tools();
                          if (!t || !t->Usable()) return notUsable("restart");
                          return t->Restart() ? "" : "restart: the board is already empty";
                      }));
    script.AddCommand("hint", tool("hint", [=]() -> std::string {
                          PlayerTools* t = tools();
                          if (!t || !t->Usable()) return notUsable("hint");
                          // The outcome is logged before it is judged, so the log also names a
                          // hint that found nothing. Only None fails; a stuck or an already solved
                          // board counts as an answer.
                          const PlayerTools::HintShown shown = t->PressHint();
                          Log::Info(std::string("script: the hint ") + HintWords(shown));
                          return shown == PlayerTools::HintShown::None ? "hint: no hint could be found" : "";
                      }));
    script.AddCommand("expect-drawn",
                      {"expect-drawn N",
                       [](const std::vector<std::string>& a) -> std::string {
                           int32_t n = 0;
                           return a.size() == 1 && ParseIndex(a[0], n) ? "" : "expect-drawn needs a count";
                       },
                       [=](const std::vector<std::string>& a) -> std::string {
                           // Without tools the count is 0, so "expect-drawn 0" also passes before
                           // a level is open.
                           const int drawn = tools() ? tools()->DrawnSegments() : 0;
                           // Compared as text: "03" gets through the argument check but never
                           // equals a count of 3.
                           if (std::to_string(drawn) == a[0]) return "";
                           return "expect-drawn " + a[0] + ": the board has " + std::to_string(drawn) +
                                  " segments drawn";
                       }});
    script.AddCommand("expect-state",
                      {"expect-state NAME",
                       [checkState](const std::vector<std::string>& a) { return checkState(a, 1); },
                       [](const std::vector<std::string>& a) -> std::string {
                           // Looks once, at this moment; a script that has to let a change of
                           // screen finish uses wait-state.
                           if (InState(a[0])) return "";
                           return "expect-state " + a[0] + ": the state is " + CurrentState();
                       }});
    script.AddCommand("wait-state",
                      {"wait-state NAME MAXFRAMES",
                       [checkState](const std::vector<std::string>& a) -> std::string {
                           // Asking checkState for two words also proves that a[1] is there for
                           // the next test.
                           if (std::string p = checkState(a, 2); !p.empty()) return p;
                           int32_t n = 0;
                           if (!ParseIndex(a[1], n) || n < 1) return "MAXFRAMES must be a count of 1 or more";
                           return "";
                       },
                       [&script](const std::vector<std::string>& a) {
                           int32_t n = 0;
                           ParseIndex(a[1], n);
                           // Copied because the two lambdas below are used after this action has
                           // returned, when the argument list may be gone.
                           const std::string name = a[0], frames = a[1];
                           script.WaitUntil([name] { return InState(name); }, n,
                                            [name, frames] {
                                                return "wait-state " + name + ": the state is still " +
                                                       CurrentState() + " after " + frames + " frames";
                                            });
                           return std::string();
                       }});
    script.AddCommand("push-state",
                      {"push-state NAME",
                       [checkState](const std::vector<std::string>& a) { return checkState(a, 1); },
                       [](const std::vector<std::string>& a) -> std::string {
                           // checkState also accepts the names of play phases, but only a screen
                           // can be pushed, so a phase name is turned down here.
                           if (ScreenStack::Instance()->Find(a[0])) {
                               ScreenStack::Instance()->PushState(a[0]);
                               return "";
                           }
                           return "push-state " + a[0] + ": not a screen of the game-state manager";
                       }});
    script.AddCommand("palette", {"palette ID",
                                  [](const std::vector<std::string>& a) -> std::string {
                                      int32_t id = 0;
                                      // Only the form is tested: any whole number from 0 up goes
                                      // on to SetColourPalette.
                                      if (a.size() != 1 || !ParseIndex(a[0], id))
                                          return "palette needs a palette number";
                                      return "";
                                  },
                                  [](const std::vector<std::string>& a) {
                                      int32_t id = 0;
                                      ParseIndex(a[0], id);
                                      GameView::Instance()->SetColourPalette(id);
                                      return std::string();
                                  }});
    script.AddCommand("language", {"language NAME",
                                   [](const std::vector<std::string>& a) -> std::string {
                                       if (a.empty()) return "language needs a language name";
                                       // The words are joined so that a language name with a space
                                       // in it can be given without quotes.
                                       if (!Localization::IsKnown(Join(a, 0)))
                                           return "no language is named \"" + Join(a, 0) + "\"";
                                       return "";
                                   },
                                   [](const std::vector<std::string>& a) {
                                       Localization::SetCurrentLanguage(Join(a, 0));
                                       return std::string();
                                   }});
    script.AddCommand("add-trytes", {"add-trytes N",
                                     [](const std::vector<std::string>& a) -> std::string {
                                         int32_t n = 0;
                                         // ParseIndex lets 0 through, so the lower limit of 1
                                         // needs its own test.
                                         if (a.size() != 1 || !ParseIndex(a[0], n) || n < 1)
                                             return "add-trytes needs a count of 1 or more";
                                         return "";
                                     },
                                     [](const std::vector<std::string>& a) {
                                         int32_t n = 0;
                                         ParseIndex(a[0], n);
                                         TryteManager::Instance()->AddTryte(n);
                                         return std::string();
                                     }});
    script.AddCommand("log-state", {"log-state",
                                    [](const std::vector<std::string>& a) {
                                        return a.empty() ? "" : "log-state takes no arguments";
                                    },
                                    [](const std::vector<std::string>&) {
                                        Log::Info("script: the state is " + CurrentState());
                                        return std::string();
                                    }});
    script.AddCommand("expect-log",
                      {"expect-log TEXT",
                       [](const std::vector<std::string>& a) {
                           return a.empty() ? "expect-log needs the text to look for" : "";
                       },
                       [this](const std::vector<std::string>& a) { return ExpectLog(Join(a, 0)); }});
    script.AddCommand("expect-save", {"expect-save KEY VALUE",
                                      [](const std::vector<std::string>& a) -> std::string {
                                          SaveKey key;
                                          // The count comes first, as a[0] is read next. All words
                                          // after the key belong to the value, so one with spaces,
                                          // such as a row of integers, can be written as it is.
                                          if (a.size() < 2) return "expect-save needs a key and a value";
                                          if (!ParseSaveKey(a[0], key))
                                              return "\"" + a[0] + "\" is not a save key";
                                          return "";
                                      },
                                      [](const std::vector<std::string>& a) { return ExpectSave(a); }});
    script.AddCommand("expect-history",
                      {"expect-history levels|sets|streak N, or expect-history line TEXT",
                       [](const std::vector<std::string>& a) -> std::string {
                           if (a.size() < 2) return "expect-history needs what to check and its value";
                           // These names have to match the ones ExpectHistory tests. The value is
                           // not looked at here: "levels x" passes and fails only when the command
                           // runs.
                           if (a[0] != "levels" && a[0] != "sets" && a[0] != "streak" && a[0] != "line")
                               return "\"" + a[0] + "\" is not levels, sets, streak or line";
                           return "";
                       },
                       [](const std::vector<std::string>& a) { return ExpectHistory(a); }});
}
