// Reading headless input scripts line by line into per-frame input, with a checking pass that plays nothing.
#include "platform/headless/InputScript.h"

#include "engine/FloatChars.h"
#include "engine/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// Turns script lines, or actions queued by code, into one input frame per call of Next. Step does
// the first thing it can: give out a frame that is owed, apply the front action to the finger,
// mouse and key state, or read another line. BuildFrame copies that state into a frame and clears
// what lasts one frame. Check drives the same steps dry to the end of the stream and then rewinds
// and resets everything, so it belongs before play, not in the middle of it.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool ParseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = FloatChars::FromChars(s.data(), end, out);
    // The whole word must be used up, so "12px" fails, and so do "inf" and "nan", which would
    // otherwise parse as numbers.
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool ParseInt(const std::string& s, int64_t& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

std::optional<KeyCode> KeyByName(const std::string& name) {
    static const std::map<std::string, KeyCode> kKeys = {
        {"f", KeyCode::F},
        {"f11", KeyCode::F11},
        {"escape", KeyCode::Escape},
        {"esc", KeyCode::Escape},
        {"back", KeyCode::Escape},
        {"menu", KeyCode::Menu},
        {"return", KeyCode::Return},
        {"enter", KeyCode::Return},
        {"keypadenter", KeyCode::KeypadEnter},
        {"left", KeyCode::LeftArrow},
        {"leftarrow", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"rightarrow", KeyCode::RightArrow},
        {"up", KeyCode::UpArrow},
        {"uparrow", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"downarrow", KeyCode::DownArrow},
        {"space", KeyCode::Space},
        {"pageup", KeyCode::PageUp},
        {"pagedown", KeyCode::PageDown},
        {"home", KeyCode::Home},
        {"end", KeyCode::End},
        {"tab", KeyCode::Tab},
        {"backtab", KeyCode::BackTab},
        {"other", KeyCode::Other},
        {"z", KeyCode::Z},
        {"y", KeyCode::Y},
        {"r", KeyCode::R},
        {"h", KeyCode::H},
        {"keypad1", KeyCode::Keypad1},
        {"keypad2", KeyCode::Keypad2},
        {"keypad3", KeyCode::Keypad3},
        {"keypad4", KeyCode::Keypad4},
        {"keypad5", KeyCode::Keypad5},
        {"keypad6", KeyCode::Keypad6},
        {"keypad7", KeyCode::Keypad7},
        {"keypad8", KeyCode::Keypad8},
        {"keypad9", KeyCode::Keypad9},
    };
    auto it = kKeys.find(Lower(name));
    if (it == kKeys.end()) return std::nullopt;
    return it->second;
}

// A key name with its modifiers in front ("ctrl+shift+z"); Tab with Shift is the key back.
std::optional<KeyCode> ChordByName(const std::string& chord, bool& ctrl, bool& shift) {
    ctrl = shift = false;
    std::string rest = Lower(chord);
    // "ctrl+shift+z" gives up "ctrl", then "shift", and leaves "z". A plus at the very end is no
    // separator: "ctrl+" stays whole and fails the key lookup.
    for (size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
        const std::string modifier = rest.substr(0, plus);
        if (modifier == "ctrl" || modifier == "control")
            ctrl = true;
        else if (modifier == "shift")
            shift = true;
        else
            return std::nullopt;
        rest = rest.substr(plus + 1);
    }
    std::optional<KeyCode> key = KeyByName(rest);
    if (key == KeyCode::Tab && shift) key = KeyCode::BackTab;
    // "backtab" alone also reports Shift, so both spellings of the key give the same frame.
    if (key == KeyCode::BackTab) shift = true;
    return key;
}

// Reads one line of at most `limit` bytes; a longer one is read to its end and reported as too long.
bool ReadBoundedLine(std::istream& in, std::string& line, size_t limit, bool& tooLong) {
    line.clear();
    tooLong = false;
    bool any = false;
    // The character is kept as an int so that the end marker differs from every byte value.
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return true;
        if (line.size() < limit)
            line += char(c);
        else
            tooLong = true;
    }
    // A last line without a newline still counts. An empty line returned true above, so false
    // means that nothing was left to read.
    return any;
}
} // namespace

InputScript::InputScript(std::unique_ptr<std::istream> in, std::string name)
    : in_(std::move(in)), name_(std::move(name)) {}

std::optional<InputScript> InputScript::Open(const std::string& path, std::string& error) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "no such file";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        error = "it is a folder, not a script";
        return std::nullopt;
    }
    // The checking pass reads the script once before play: it must be a file that can be read twice.
    if (!std::filesystem::is_regular_file(status)) {
        error = "not a regular file";
        return std::nullopt;
    }
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*in) {
        error = "it cannot be opened";
        return std::nullopt;
    }
    return InputScript(std::move(in), path);
}

InputScript InputScript::FromText(const std::string& text, const std::string& name) {
    return InputScript(std::make_unique<std::istringstream>(text), name);
}

void InputScript::AddCommand(const std::string& name, Command command) {
    // Stored in lower case because ParseLine looks names up that way. Built-in words are matched
    // first, so a command named "key" would not be reached.
    commands_[Lower(name)] = std::move(command);
}

// Leaves the stream position, the registered commands and the monkey's generator as they are;
// Check rewinds the stream itself.
void InputScript::ResetState() {
    lineNo_ = 0;
    eof_ = false;
    actions_.clear();
    toEmit_ = 0;
    fingers_.assign(kMaxFingers, Finger());
    mouseHeld_ = mouseChanged_ = false;
    mousePosition_ = {};
    keys_.clear();
    framesEmitted_ = 0;
    waited_ = 0;
    failure_.clear();
}

int InputScript::Check() {
    ResetState();
    int problems = 0;
    // While this points at the counter, Problem counts instead of recording a failure, so one bad
    // line does not end the pass. It points at a local and must be cleared before returning.
    checkProblems_ = &problems;
    for (bool over = false; !over;) Step(nullptr, true, over);
    checkProblems_ = nullptr;
    // Reading to the end left the stream in a failed state, in which seekg would do nothing; the
    // flags have to go first.
    in_->clear();
    in_->seekg(0);
    // Drops the fingers, line number and frame count of the dry pass. Actions queued from code
    // before the check are gone as well.
    ResetState();
    return problems;
}

// False means the script is over, either at its end or after its first failure; the frame is then
// left as it was.
bool InputScript::Next(InputFrame& frame) {
    for (bool over = false; !over;)
        if (Step(&frame, false, over)) return true;
    return false;
}

void InputScript::Problem(const std::string& why) {
    const std::string line = Where() + ": " + why;
    Log::Error(line);
    // In play only the first problem is kept, and the next Step ends the script because of it.
    if (checkProblems_)
        ++*checkProblems_;
    else if (failure_.empty())
        failure_ = line;
}

// Returns true only when a frame was filled in. Owed frames go before actions and actions before
// reading, so a line is parsed only after everything before it has taken effect. Registered
// commands rely on this, since they run while their line is parsed.
bool InputScript::Step(InputFrame* frame, bool dry, bool& over) {
    over = false;
    if (!dry && !failure_.empty()) {
        over = true;
        return false;
    }
    if (toEmit_ > 0) {
        // Built in the dry pass too, because building is what clears the pending changes; without
        // that an action waiting for a frame would be held back forever.
        InputFrame built = BuildFrame();
        if (dry) {
            // Frames after the first only hold what is held: nothing to check in them.
            framesEmitted_ += toEmit_;
            toEmit_ = 0;
            return false;
        }
        *frame = std::move(built);
        --toEmit_;
        ++framesEmitted_;
        return true;
    }
    if (!actions_.empty()) {
        bool consumed = true;
        // An action that was not consumed stays at the front and is tried again after the frame it
        // asked for.
        std::string problem = Apply(actions_.front(), dry, consumed);
        if (!problem.empty()) Problem(problem);
        // A refused action is dropped; while checking, the rest of the script is still looked at.
        if (consumed || !problem.empty()) actions_.pop_front();
        return false;
    }
    if (eof_) {
        // Changes not yet shown get one last frame, so a script ending in "key z" still delivers
        // the key. Building that frame clears them, and the next step ends the script.
        if (HasPending())
            toEmit_ = 1;
        else
            over = true;
        return false;
    }
    ReadLine(dry);
    return false;
}

void InputScript::ReadLine(bool dry) {
    std::string line;
    bool tooLong = false;
    if (!ReadBoundedLine(*in_, line, kMaxLineBytes, tooLong)) {
        eof_ = true;
        return;
    }
    // Blank and comment lines are counted too, which keeps reported numbers equal to those in the
    // file.
    ++lineNo_;
    if (tooLong) {
        Problem("line longer than " + std::to_string(kMaxLineBytes) + " bytes");
        return;
    }
    std::istringstream words(line);
    std::vector<std::string> w;
    // Splitting at white space also removes the carriage return that a binary read leaves at the
    // end of a line.
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty() || w[0][0] == '#') return;
    std::string problem = ParseLine(w, dry);
    if (!problem.empty()) Problem(problem);
}

// Returns an empty string on success, otherwise the problem. Built-in words are checked in full
// here and queued as an action, so Apply can count on a position for every press and move.
std::string InputScript::ParseLine(const std::vector<std::string>& w, bool dry) {
    const std::string cmd = Lower(w[0]);
    const size_t n = w.size();
    Action a;
    if (cmd == "frames") {
        if (n != 2 || !ParseInt(w[1], a.count) || a.count < 1)
            return "expected \"frames N\" with N at least 1";
        a.kind = Action::Kind::Frames;
    } else if (cmd == "touch") {
        const std::string phase = n >= 2 ? Lower(w[1]) : "";
        int64_t id = -1;
        float x = 0, y = 0;
        // The count is tested first, so the words are read only if they exist. An extra or missing
        // word leaves hasPos false.
        const bool hasPos = n == 5 && ParseFloat(w[3], x) && ParseFloat(w[4], y);
        // The id is checked as a 64-bit number before it is narrowed to int; it later indexes
        // fingers_.
        if (n < 3 || !ParseInt(w[2], id) || id < 0 || id >= kMaxFingers)
            return "expected \"touch DOWN|MOVE|UP id x y\" with a finger id from 0 to " +
                   std::to_string(kMaxFingers - 1);
        a.finger = int(id);
        if (hasPos) a.at = Vector2(x, y);
        if (phase == "down" || phase == "move") {
            if (!hasPos) return "expected \"touch " + w[1] + " id x y\"";
            a.kind = phase == "down" ? Action::Kind::Down : Action::Kind::Move;
        } else if (phase == "up") {
            if (n != 3 && !hasPos) return "expected \"touch UP id\" or \"touch UP id x y\"";
            a.kind = Action::Kind::Up;
        } else {
            return "unknown touch phase \"" + (n >= 2 ? w[1] : std::string()) + "\" (DOWN, MOVE or UP)";
        }
    } else if (cmd == "mouse") {
        const std::string act = n >= 2 ? Lower(w[1]) : "";
        float x = 0, y = 0;
        const bool hasPos = n == 4 && ParseFloat(w[2], x) && ParseFloat(w[3], y);
        if (hasPos) a.at = Vector2(x, y);
        if (act == "down" || act == "move") {
            if (!hasPos) return "expected \"mouse " + act + " x y\"";
            a.kind = act == "down" ? Action::Kind::MouseDown : Action::Kind::MouseMove;
        } else if (act == "up") {
            if (n != 2 && !hasPos) return "expected \"mouse up\" or \"mouse up x y\"";
            a.kind = Action::Kind::MouseUp;
        } else {
            return "expected \"mouse down|move|up\"";
        }
    } else if (cmd == "key") {
        bool ctrl = false, shift = false;
        std::optional<KeyCode> key = n == 2 ? ChordByName(w[1], ctrl, shift) : std::nullopt;
        if (!key) return "expected \"key NAME\" with a known key name, after ctrl+ or shift+ if held";
        a.kind = Action::Kind::Key;
        a.key = *key;
        a.ctrl = ctrl;
        a.shift = shift;
    } else if (cmd == "focus") {
        const std::string how = n == 2 ? Lower(w[1]) : "";
        if (how != "lost" && how != "gained") return "expected \"focus lost\" or \"focus gained\"";
        a.kind = Action::Kind::Focus;
        // The count doubles as the flag here: 1 for lost, 0 for gained.
        a.count = how == "lost";
    } else if (cmd == "screenshot") {
        if (n != 2) return "expected \"screenshot FILE.png\"";
        a.kind = Action::Kind::Screenshot;
        a.text = w[1];
    } else if (cmd == "monkey") {
        int64_t seed = 0;
        if (n != 3 || !ParseInt(w[1], a.count) || a.count < 1 || !ParseInt(w[2], seed) || seed < 0 ||
            seed > INT32_MAX)
            return "expected \"monkey FRAMES SEED\" with FRAMES at least 1 and a SEED from 0 to " +
                   std::to_string(INT32_MAX);
        a.kind = Action::Kind::Monkey;
        // Seeding while parsing is early enough: the line is read only once the queue is empty, so
        // an earlier monkey has finished drawing from the generator.
        if (!dry) monkey_.Reseed(int32_t(seed));
    } else if (auto it = commands_.find(cmd); it != commands_.end()) {
        const std::vector<std::string> args(w.begin() + 1, w.end());
        // The arguments are checked in both passes, but the command itself runs only in play. It
        // returns before the push below, so no action is queued for the command line itself.
        if (it->second.check) {
            std::string problem = it->second.check(args);
            if (!problem.empty()) return problem + " (expected \"" + it->second.usage + "\")";
        }
        if (dry || !it->second.run) return "";
        return it->second.run(args);
    } else {
        return "unknown command \"" + w[0] + "\"";
    }
    actions_.push_back(std::move(a));
    return "";
}

// Returns a problem or an empty string. A frame can show one phase per finger and one button
// change, so an action that would hide an earlier change asks for a frame first.
std::string InputScript::Apply(Action& a, bool dry, bool& consumed) {
    consumed = true;
    using K = Action::Kind;
    // Owes one frame and keeps the action. That frame clears the pending changes, so the retry
    // gets through.
    auto flushFirst = [&] {
        toEmit_ = 1;
        consumed = false;
        return std::string();
    };
    if (a.kind == K::Down || a.kind == K::Move || a.kind == K::Up) {
        Finger& f = fingers_[size_t(a.finger)];
        const std::string id = std::to_string(a.finger);
        if (a.kind == K::Down) {
            if (f.held) return "finger " + id + " is already down";
            // The finger's lift has not been shown yet. "touch up 0" followed directly by "touch
            // down 0 5 5" thus gives two frames, Ended and then Began.
            if (f.pending) return flushFirst();
            f.held = true;
            f.position = *a.at;
            f.pending = TouchPhase::Began;
        } else if (a.kind == K::Move) {
            if (!f.held) return "finger " + id + " is not down";
            // A move before the press was shown only shifts where the press lands. Later moves add
            // up within a frame: from (10,10) to (15,10) and then (15,30) gives one Moved touch
            // with a delta of (5,20).
            if (f.pending != TouchPhase::Began) {
                f.delta += *a.at - f.position;
                f.pending = TouchPhase::Moved;
            }
            f.position = *a.at;
        } else {
            if (!f.held) return "finger " + id + " is not down";
            // A press or move must be seen before the lift replaces its phase, so even the
            // quickest tap takes two frames.
            if (f.pending) return flushFirst();
            if (a.at) f.position = *a.at;
            f.held = false;
            f.pending = TouchPhase::Ended;
        }
        return "";
    }
    switch (a.kind) {
    case K::MouseDown:
        // A release still unseen would be lost if the button went down again in the same frame.
        if (mouseChanged_ && !mouseHeld_) return flushFirst();
        mouseHeld_ = mouseChanged_ = true;
        mousePosition_ = *a.at;
        return "";
    case K::MouseMove:
        // Not marked as a change: the position goes out with whatever frame comes next, and a move
        // ending the script causes no frame of its own.
        mousePosition_ = *a.at;
        return "";
    case K::MouseUp:
        if (mouseChanged_ && mouseHeld_) return flushFirst();
        if (a.at) mousePosition_ = *a.at;
        mouseHeld_ = false;
        mouseChanged_ = true;
        return "";
    case K::Key:
        // Keys of one frame share their modifiers: a chord after a plain key waits for the next frame.
        if (!keys_.empty() && (keysCtrl_ != a.ctrl || keysShift_ != a.shift)) return flushFirst();
        keys_.push_back(a.key);
        keysCtrl_ = a.ctrl;
        keysShift_ = a.shift;
        return "";
    case K::Frames:
        // Nothing is owed at this point, so the count can be set outright. The first of these
        // frames carries the pending changes: "key z" and "frames 3" give one frame with the key
        // and two without.
        toEmit_ = a.count;
        return "";
    case K::Focus:
        if (!dry && focusChanged) focusChanged(a.count != 0);
        return "";
    case K::Screenshot:
        // A screenshot shows a played frame with everything given before it.
        if (HasPending() || framesEmitted_ == 0) return flushFirst();
        if (dry) return "";
        if (!screenshot) return "screenshots cannot be taken in this run";
        if (!screenshot(a.text)) return "could not save the screenshot \"" + a.text + "\"";
        return "";
    case K::Wait:
        // The condition depends on the program being played, so the dry pass cannot test it.
        if (dry) return "";
        if (a.until()) {
            waited_ = 0;
            return "";
        }
        // The condition is tested before each frame and once after the last: a limit of 3 allows
        // three frames and four tests. The counter is shared by all waits, so both ways out reset
        // it.
        if (waited_ >= a.count) {
            waited_ = 0;
            return a.why ? a.why() : "waited in vain";
        }
        ++waited_;
        return flushFirst();
    case K::Monkey:
        if (dry || a.count <= 0) return "";
        // The monkey stays queued behind the episode it puts in front, and comes up again until
        // its count is used up. An episode is never cut short: with 10 frames left, a wait of 40
        // is played whole.
        consumed = false;
        QueueMonkeyEpisode(a);
        return "";
    default:
        return "";
    }
}

void InputScript::QueueMonkeyEpisode(Action& monkey) {
    RandomGenerator& r = monkey_;
    std::vector<Action> ep;
    int64_t frames = 0;
    auto point = [&] {
        return Vector2(r.Range(0.0f, float(screenWidth - 1)), r.Range(0.0f, float(screenHeight - 1)));
    };
    auto wait = [&](int32_t lo, int32_t hi) {
        Action a;
        a.kind = Action::Kind::Frames;
        // The integer Range leaves out its upper end, which the indexing of kKeys below relies on
        // too; hence the added one.
        a.count = r.Range(lo, hi + 1);
        frames += a.count;
        ep.push_back(a);
    };
    auto finger = [&](Action::Kind kind, int id, Vector2 at) {
        Action a;
        a.kind = kind;
        a.finger = id;
        a.at = at;
        ep.push_back(a);
    };
    // Fingers the script itself holds are left alone.
    std::vector<int> free;
    for (int id = 0; id < kMaxFingers && free.size() < 2; ++id)
        if (!fingers_[size_t(id)].held && !fingers_[size_t(id)].pending) free.push_back(id);

    // Below 35 is a tap, below 65 a drag, below 80 a key, below 95 two fingers, and the rest a
    // pause. With one free finger everything from 35 to 94 becomes a drag; with none, only pauses
    // remain.
    const int32_t pick = r.Range(0, 100);
    if (free.empty() || pick >= 95) {
        wait(1, 90);
    } else if (pick < 35) {
        finger(Action::Kind::Down, free[0], point());
        wait(1, 3);
        finger(Action::Kind::Up, free[0], {});
        wait(1, 20);
    } else if (pick < 65 || free.size() < 2) {
        Vector2 at = point();
        finger(Action::Kind::Down, free[0], at);
        // One to eight moves, each after a wait of one to three frames, so that each shows as a
        // Moved touch of its own.
        for (int32_t steps = r.Range(1, 9); steps > 0; --steps) {
            wait(1, 3);
            // Mostly short moves, as a finger drawing a path makes them; sometimes a flick across.
            at =
                r.Value() < 0.8f ? at + Vector2(r.Range(-120.0f, 120.0f), r.Range(-120.0f, 120.0f)) : point();
            finger(Action::Kind::Move, free[0], at);
        }
        wait(1, 3);
        finger(Action::Kind::Up, free[0], {});
        wait(1, 20);
    } else if (pick < 80) {
        static const KeyCode kKeys[] = {KeyCode::Escape,  KeyCode::Escape,     KeyCode::Menu,
                                        KeyCode::Return,  KeyCode::LeftArrow,  KeyCode::RightArrow,
                                        KeyCode::UpArrow, KeyCode::DownArrow,  KeyCode::Space,
                                        KeyCode::F11,     KeyCode::KeypadEnter};
        KeyCode key = kKeys[r.Range(0, int32_t(std::size(kKeys)))];
        // A key that would end the program is swapped for a harmless arrow, so the run can use up
        // its frames.
        if (keyQuits && keyQuits(key)) key = KeyCode::DownArrow;
        Action a;
        a.kind = Action::Kind::Key;
        a.key = key;
        ep.push_back(a);
        wait(1, 30);
    } else {
        // Two fingers at once, which may both land on the board.
        Vector2 a = point(), b = point();
        // No wait lies between the two presses, so both begin in the same frame; the moves and
        // lifts below are paired likewise.
        finger(Action::Kind::Down, free[0], a);
        finger(Action::Kind::Down, free[1], b);
        wait(1, 4);
        finger(Action::Kind::Move, free[0], a + Vector2(r.Range(-150.0f, 150.0f), r.Range(-150.0f, 150.0f)));
        finger(Action::Kind::Move, free[1], b + Vector2(r.Range(-150.0f, 150.0f), r.Range(-150.0f, 150.0f)));
        wait(1, 4);
        finger(Action::Kind::Up, free[0], {});
        finger(Action::Kind::Up, free[1], {});
        wait(1, 10);
    }
    monkey.count -= frames;
    // `monkey` is not touched after this: the insertion moves the queue's elements.
    actions_.insert(actions_.begin(), ep.begin(), ep.end());
}

// Only changes count, not what is merely held: a script that ends with a finger down gets no extra
// frame for it.
bool InputScript::HasPending() const {
    if (mouseChanged_ || !keys_.empty()) return true;
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [](const Finger& f) { return f.pending.has_value(); });
}

InputFrame InputScript::BuildFrame() {
    InputFrame frame;
    frame.mouseDown[0] = mouseHeld_;
    frame.mousePosition = mousePosition_;
    frame.keysDown = std::move(keys_);
    // The frame's own list is asked, since keys_ has just been moved from. The stored modifiers
    // outlast their keys, so without this test a later frame would still report Ctrl.
    frame.ctrlHeld = !frame.keysDown.empty() && keysCtrl_;
    frame.shiftHeld = !frame.keysDown.empty() && keysShift_;
    keys_.clear();
    for (int id = 0; id < kMaxFingers; ++id) {
        Finger& f = fingers_[size_t(id)];
        // A lifted finger is no longer held but still has its Ended phase pending, which earns it
        // one last touch.
        if (!f.held && !f.pending) continue;
        Touch t;
        t.fingerId = id;
        t.position = f.position;
        t.deltaPosition = f.pending == TouchPhase::Moved ? f.delta : Vector2();
        t.phase = f.pending.value_or(TouchPhase::Stationary);
        frame.touches.push_back(t);
        f.pending.reset();
        f.delta = {};
    }
    mouseChanged_ = false;
    return frame;
}

void InputScript::QueueFinger(Action::Kind kind, std::optional<Vector2> at, int finger) {
    Action a;
    a.kind = kind;
    a.finger = finger;
    a.at = at;
    actions_.push_back(a);
}

void InputScript::Press(Vector2 at, int finger) {
    QueueFinger(Action::Kind::Down, at, finger);
}

void InputScript::MoveTo(Vector2 at, int finger) {
    QueueFinger(Action::Kind::Move, at, finger);
}

void InputScript::Release(int finger) {
    // Without a position the finger lifts where it last was.
    QueueFinger(Action::Kind::Up, std::nullopt, finger);
}

void InputScript::Advance(int64_t frames) {
    if (frames < 1) return;
    Action a;
    a.kind = Action::Kind::Frames;
    a.count = frames;
    actions_.push_back(a);
}

// Queues a wait that lets frames pass until done returns true. Both functions are called later,
// from within Next, so whatever they refer to must live until then. A limit of 0 tests once and
// lets no frame pass.
void InputScript::WaitUntil(std::function<bool()> done, int64_t maxFrames, std::function<std::string()> why) {
    Action a;
    a.kind = Action::Kind::Wait;
    a.until = std::move(done);
    a.count = maxFrames;
    a.why = std::move(why);
    actions_.push_back(std::move(a));
}

// Tells the applied state, not the queued one: after Press it stays false until Next has worked
// through to that action. An id out of range gives false.
bool InputScript::IsDown(int finger) const {
    return finger >= 0 && finger < kMaxFingers && fingers_[size_t(finger)].held;
}
