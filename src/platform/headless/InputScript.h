// Headless input scripts: commands read one line at a time as the game plays, turned into each frame's input.
#pragma once
#include "engine/Input.h"
#include "engine/Random.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One command per line, positions in pixels from the bottom left:
//   frames N               advance N frames (the first carries the input given since the last advance)
//   touch DOWN|MOVE id x y, touch UP id [x y]
//   mouse down x y, mouse move x y, mouse up [x y]
//   key NAME               F, F11, Escape, Menu, Return, KeypadEnter, Left, Right, Up, Down, Space,
//                          PageUp, PageDown, Home, End, Tab, Shift+Tab, Z, Y, R, H, Keypad1 to
//                          Keypad9, Other (a key the game gives no meaning); Ctrl+ and Shift+ in front
//                          hold those modifiers (key ctrl+shift+z)
//   focus lost|gained      the window loses or regains the focus
//   screenshot FILE.png    after the latest frame
//   monkey FRAMES SEED     FRAMES frames of random taps, drags, keys and pauses, the same for the same seed
//   # comment
// Input that would overwrite input of the same frame (a finger going down and up) starts a new frame.
// Commands added with AddCommand (the game's: taps on grid positions, checks of its state) run when their
// line is reached, that is after every frame before them has been played.
//
// The script is read as it plays, so a long run holds one line at a time. Check() first reads the whole
// script without playing it and reports every malformed line; a script with any is not to be played.
class InputScript {
public:
    static constexpr int kMaxFingers = 10;
    // A line longer than this is not a script line.
    static constexpr size_t kMaxLineBytes = 4096;

    // A command of the game. `check` looks at the arguments only and returns what is wrong with them ("" when
    // nothing); `run` does the command when its line is reached and returns "" or why it failed.
    struct Command {
        std::string usage;
        std::function<std::string(const std::vector<std::string>& args)> check;
        std::function<std::string(const std::vector<std::string>& args)> run;
    };

    // The script of a file; nothing, with the reason in error, for a folder or a file that cannot be read.
    static std::optional<InputScript> Open(const std::string& path, std::string& error);
    static InputScript FromText(const std::string& text, const std::string& name = "script");

    InputScript(InputScript&&) = default;
    InputScript& operator=(InputScript&&) = default;

    void AddCommand(const std::string& name, Command command);

    // Reads every line without playing, logs each problem as an error "name:line: problem" and returns
    // their number; then rewinds for play.
    int Check();
    // This frame's input; false once the script has ended or failed (no frame then).
    bool Next(InputFrame& frame);

    // The first failure while playing ("name:line: problem"), logged when it happened.
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    int64_t FramesPlayed() const { return framesEmitted_; }
    // Every line has been played.
    bool Finished() const { return eof_ && actions_.empty() && toEmit_ == 0 && !HasPending(); }
    // The number of the line being played.
    int GetLine() const { return lineNo_; }
    const std::string& Name() const { return name_; }

    // For the game's commands: input at positions in pixels, queued after what the script gave before.
    void Press(Vector2 at, int finger = 0);
    void MoveTo(Vector2 at, int finger = 0);
    void Release(int finger = 0);
    void Advance(int64_t frames);
    // Advances frame by frame until `done` holds; after `maxFrames` frames it fails with what `why` says.
    void WaitUntil(std::function<bool()> done, int64_t maxFrames, std::function<std::string()> why);
    // Whether the finger is down as far as the script has come.
    bool IsDown(int finger) const;

    // Takes a screenshot; false when it could not be saved.
    std::function<bool(const std::string& path)> screenshot;
    // The window's focus changed (true: lost).
    std::function<void(bool lost)> focusChanged;
    // Where random input may land: the screen's size in pixels.
    int screenWidth = 540, screenHeight = 960;
    // Random input leaves out a key for which this is true (it would quit the game), pressing Down instead.
    std::function<bool(KeyCode)> keyQuits;

private:
    InputScript(std::unique_ptr<std::istream> in, std::string name);

    struct Action {
        enum class Kind {
            Down,
            Move,
            Up,
            MouseDown,
            MouseMove,
            MouseUp,
            Key,
            Frames,
            Screenshot,
            Focus,
            Wait,
            Monkey
        };
        Kind kind = Kind::Frames;
        int finger = 0;
        std::optional<Vector2> at;
        KeyCode key = KeyCode::None;
        bool ctrl = false, shift = false;
        int64_t count = 0;
        std::string text;
        std::function<bool()> until;
        std::function<std::string()> why;
    };
    struct Finger {
        bool held = false;
        Vector2 position, delta;
        std::optional<TouchPhase> pending;
    };

    // One step of reading or playing; returns true when a frame was produced into frame.
    bool Step(InputFrame* frame, bool dry, bool& over);
    void ReadLine(bool dry);
    // Logs the problem at the current line; while playing, the first one ends the script.
    void Problem(const std::string& why);
    std::string ParseLine(const std::vector<std::string>& w, bool dry);
    // Applies the first action and returns what is wrong with it; consumed is false when a frame must be
    // played first.
    std::string Apply(Action& a, bool dry, bool& consumed);
    void QueueMonkeyEpisode(Action& monkey);
    bool HasPending() const;
    // Queues a finger action for the game's commands.
    void QueueFinger(Action::Kind kind, std::optional<Vector2> at, int finger);
    InputFrame BuildFrame();
    void ResetState();
    std::string Where() const { return name_ + ":" + std::to_string(lineNo_); }

    std::unique_ptr<std::istream> in_;
    std::string name_;
    int lineNo_ = 0;
    bool eof_ = false;
    std::deque<Action> actions_;
    int64_t toEmit_ = 0;
    std::map<std::string, Command> commands_;

    std::vector<Finger> fingers_ = std::vector<Finger>(kMaxFingers);
    bool mouseHeld_ = false, mouseChanged_ = false;
    Vector2 mousePosition_;
    std::vector<KeyCode> keys_;
    bool keysCtrl_ = false, keysShift_ = false;
    int64_t framesEmitted_ = 0;
    int64_t waited_ = 0;
    RandomGenerator monkey_;
    std::string failure_;
    int* checkProblems_ = nullptr;
};
