// Parsing of headless input scripts into per-frame input.
#include "platform/headless/InputScript.h"

#include "engine/Log.h"
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool ParseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool ParseInt(const std::string& s, int64_t& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

std::optional<KeyCode> KeyByName(const std::string& name) {
    static const std::map<std::string, KeyCode> keys = {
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
    };
    auto it = keys.find(Lower(name));
    if (it == keys.end()) return std::nullopt;
    return it->second;
}

// The input devices as the script has left them, and what changed since the last frame.
class Builder {
public:
    Builder(std::vector<InputFrame>& frames) : _Frames(frames) {}

    struct Finger {
        bool held = false;
        Vector2 position, delta;
        std::optional<TouchPhase> pending;
    };

    std::array<Finger, InputScript::MAX_FINGERS> fingers;
    bool mouseHeld = false;
    bool mouseChanged = false;
    Vector2 mousePosition;
    std::vector<KeyCode> keys;

    bool HasPending() const {
        if (mouseChanged || !keys.empty()) return true;
        return std::any_of(fingers.begin(), fingers.end(),
                           [](const Finger& f) { return f.pending.has_value(); });
    }

    // False when the frame limit is reached.
    bool Emit(int64_t count) {
        for (int64_t i = 0; i < count; ++i) {
            if (int64_t(_Frames.size()) >= InputScript::MAX_FRAMES) return false;
            InputFrame frame;
            frame.mouseDown[0] = mouseHeld;
            frame.mousePosition = mousePosition;
            frame.keysDown = keys;
            for (int id = 0; id < InputScript::MAX_FINGERS; ++id) {
                Finger& f = fingers[size_t(id)];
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
            keys.clear();
            mouseChanged = false;
            _Frames.push_back(std::move(frame));
        }
        return true;
    }

private:
    std::vector<InputFrame>& _Frames;
};
} // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& name) {
    InputScript script;
    Builder b(script._Frames);
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool full = false;
    auto fail = [&](const std::string& why) {
        ++script._Errors;
        Log::Warning(name + ":" + std::to_string(lineNo) + ": " + why + "; line skipped");
    };
    auto emit = [&](int64_t n) {
        if (!b.Emit(n) && !full) {
            full = true;
            fail("more than " + std::to_string(MAX_FRAMES) + " frames");
        }
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty() || w[0][0] == '#') continue;
        std::string cmd = Lower(w[0]);
        size_t n = w.size();

        if (cmd == "frames") {
            int64_t count = 0;
            if (n != 2 || !ParseInt(w[1], count) || count < 1) {
                fail("expected \"frames N\" with N at least 1");
                continue;
            }
            emit(count);
        } else if (cmd == "touch") {
            std::string phase = n >= 2 ? Lower(w[1]) : "";
            int64_t id = -1;
            float x = 0, y = 0;
            bool hasPos = n == 5 && ParseFloat(w[3], x) && ParseFloat(w[4], y);
            if (n < 3 || !ParseInt(w[2], id) || id < 0 || id >= MAX_FINGERS) {
                fail("expected \"touch DOWN|MOVE|UP id x y\" with a finger id from 0 to " +
                     std::to_string(MAX_FINGERS - 1));
                continue;
            }
            Builder::Finger* f = &b.fingers[size_t(id)];
            if (phase == "down") {
                if (!hasPos) {
                    fail("expected \"touch DOWN id x y\"");
                    continue;
                }
                if (f->held) {
                    fail("finger " + std::to_string(id) + " is already down");
                    continue;
                }
                if (f->pending) emit(1);
                f->held = true;
                f->position = {x, y};
                f->pending = TouchPhase::Began;
            } else if (phase == "move") {
                if (!hasPos) {
                    fail("expected \"touch MOVE id x y\"");
                    continue;
                }
                if (!f->held) {
                    fail("finger " + std::to_string(id) + " is not down");
                    continue;
                }
                Vector2 p{x, y};
                if (f->pending != TouchPhase::Began) {
                    f->delta += p - f->position;
                    f->pending = TouchPhase::Moved;
                }
                f->position = p;
            } else if (phase == "up") {
                if (n != 3 && !hasPos) {
                    fail("expected \"touch UP id\" or \"touch UP id x y\"");
                    continue;
                }
                if (!f->held) {
                    fail("finger " + std::to_string(id) + " is not down");
                    continue;
                }
                if (f->pending) emit(1);
                if (hasPos) f->position = {x, y};
                f->held = false;
                f->pending = TouchPhase::Ended;
            } else {
                fail("unknown touch phase \"" + (n >= 2 ? w[1] : std::string()) + "\" (DOWN, MOVE or UP)");
            }
        } else if (cmd == "mouse") {
            std::string act = n >= 2 ? Lower(w[1]) : "";
            float x = 0, y = 0;
            bool hasPos = n == 4 && ParseFloat(w[2], x) && ParseFloat(w[3], y);
            if (act == "down" || act == "move") {
                if (!hasPos) {
                    fail("expected \"mouse " + act + " x y\"");
                    continue;
                }
                if (act == "down") {
                    if (b.mouseChanged && !b.mouseHeld) emit(1);
                    b.mouseHeld = true;
                    b.mouseChanged = true;
                }
                b.mousePosition = {x, y};
            } else if (act == "up") {
                if (n != 2 && !hasPos) {
                    fail("expected \"mouse up\" or \"mouse up x y\"");
                    continue;
                }
                if (b.mouseChanged && b.mouseHeld) emit(1);
                if (hasPos) b.mousePosition = {x, y};
                b.mouseHeld = false;
                b.mouseChanged = true;
            } else {
                fail("expected \"mouse down|move|up\"");
            }
        } else if (cmd == "key") {
            std::optional<KeyCode> key = n == 2 ? KeyByName(w[1]) : std::nullopt;
            if (!key) {
                fail("expected \"key NAME\" with a known key name");
                continue;
            }
            b.keys.push_back(*key);
        } else if (cmd == "screenshot") {
            if (n != 2) {
                fail("expected \"screenshot FILE.png\"");
                continue;
            }
            if (b.HasPending() || script._Frames.empty()) emit(1);
            script._Screenshots.push_back({int64_t(script._Frames.size()) - 1, w[1]});
        } else {
            fail("unknown command \"" + w[0] + "\"");
        }
    }
    if (b.HasPending()) emit(1);
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read the input script \"" + path + "\"");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

void InputScript::QueueInto(HeadlessBackend& backend) const {
    for (const InputFrame& f : _Frames) backend.QueueFrame(f);
}
