// Headless input scripts: a text of commands turned into the input of each frame and the screenshots to take.
#pragma once
#include "engine/Input.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class HeadlessBackend;

// Taken after the frame with this index (0 is the first frame) has been drawn.
struct ScriptScreenshot {
    int64_t frame = 0;
    std::string path;
};

// One command per line, positions in pixels from the bottom left:
//   frames N               advance N frames (the first carries the input given since the last advance)
//   touch DOWN|MOVE id x y, touch UP id [x y]
//   mouse down x y, mouse move x y, mouse up [x y]
//   key NAME               F, F11, Escape, Menu, Return, KeypadEnter, Left, Right, Up, Down, Space
//   screenshot FILE.png    after the latest frame
//   # comment
// Input that would overwrite input of the same frame (a finger going down and up) starts a new frame.
class InputScript {
public:
    // Malformed lines are logged as "name:line: problem" and skipped.
    static InputScript Parse(const std::string& text, const std::string& name = "script");
    // Nothing when the file cannot be read (logged).
    static std::optional<InputScript> Load(const std::string& path);

    const std::vector<InputFrame>& frames() const { return _Frames; }
    const std::vector<ScriptScreenshot>& screenshots() const { return _Screenshots; }
    int errorCount() const { return _Errors; }
    // Queues every frame's input on the backend, in order.
    void QueueInto(HeadlessBackend& backend) const;

    static constexpr int64_t MAX_FRAMES = 1000000;
    static constexpr int MAX_FINGERS = 10;

private:
    std::vector<InputFrame> _Frames;
    std::vector<ScriptScreenshot> _Screenshots;
    int _Errors = 0;
};
