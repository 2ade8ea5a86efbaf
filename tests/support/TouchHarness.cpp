// The scripted-finger scene for the rule tests and the replay of generated solutions.
#include "support/TouchHarness.h"

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "generation/LevelText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Stands in for the game-state manager and level play while a level loaded by the harness is played: the
// play stage's and the Game state's frame steps of the engine.
class PlayFrameDriver : public Behaviour {
public:
    // Set by the harness constructor just after the component is added; until then Update returns
    // at once.
    PathController* manager = nullptr;
    bool withinLevel = false;
    int UpdateOrder() const override { return -10; }
    void Update() override {
        // The flag is true only between Load and Exit, so the engine is not stepped on a board
        // that has not been entered.
        if (!manager || !withinLevel) return;
        manager->OnWithinLevelUpdate();
        manager->OnGameUpdate();
    }
};
} // namespace

TouchHarness::TouchHarness(int screenWidth, int screenHeight) {
    // Time, Input and Audio are global, so what an earlier test left in them is cleared before the
    // scene is built.
    Time::Reset();
    Input::Reset();
    Audio::Get().Forget();
    camera = scene.CreateObject("Main Camera")->AddComponent<Camera>();
    camera->GetTransform().localPosition = {0, 0, -10};
    camera->SetPixelSize(screenWidth, screenHeight);
    // Draw lists (built every frame while change marks are checked) are of the same screen.
    backend.listWidth = screenWidth;
    backend.listHeight = screenHeight;
    GameObject* managers = scene.CreateObject("Managers");
    input = scene.CreateObject("InputTouch", managers)->AddComponent<InputTouch>();
    board = scene.CreateObject("GameBoard", managers)->AddComponent<GameBoard>();
    manager = scene.CreateObject("PathController", managers)->AddComponent<PathController>();
    manager->Connect(*input, *board);
    // ADD_FAILURE records the failure without stopping the constructor, so the rest of the setup
    // still runs and the test is reported as failed.
    if (InputTouch::Instance() != input || GameBoard::Instance() != board ||
        PathController::Instance() != manager)
        ADD_FAILURE()
            << "another scene still holds a board singleton; the harness scene is not the one in use";
    auto* driver = scene.CreateObject("PlayFrameDriver")->AddComponent<PlayFrameDriver>();
    driver->manager = manager;

    // The handlers capture this and append to one list, so events_ keeps the order in which things
    // were raised.
    manager->eventTargetTouched.Add(
        [this](IntVector2 c) { events_.push_back("TargetTouched " + CellText(c)); });
    manager->eventTargetStarted.Add([this] { events_.push_back("TargetStarted"); });
    manager->eventTargetEnded.Add([this] { events_.push_back("TargetEnded"); });
    manager->eventGridUpdated.Add([this] { events_.push_back("GridUpdated"); });
    manager->eventCellTouched.Add([this] { events_.push_back("CellTouched"); });
    manager->viewHooks.cellRefused = [this](IntVector2 c) { events_.push_back("Refused " + CellText(c)); };
    manager->viewHooks.showNegative = [this](IntVector2 a, IntVector2 b) {
        events_.push_back("Negative " + CellText(a) + "-" + CellText(b));
    };
}

// A finger or button still held when the test ends must not carry over into the next one, as Input
// outlives the harness.
TouchHarness::~TouchHarness() {
    Input::Reset();
}

BoardLayout TouchHarness::Layout(const std::vector<std::string>& rows) {
    // Cells are separated by one space, so a row of n cells has 2n - 1 characters: "A . a" has 5,
    // and (5 + 1) / 2 = 3. Only the first row sets the width. Two such rows give "level 3x2
    // difficulty 0.00".
    std::string text = "level " + std::to_string(rows.empty() ? 0 : (rows[0].size() + 1) / 2) + "x" +
                       std::to_string(rows.size()) + " difficulty 0.00\n";
    for (const std::string& r : rows) text += r + "\n";
    std::vector<BoardLayout> levels;
    std::string error;
    if (!LevelText::ParseLevels(text, levels, error) || levels.size() != 1) {
        ADD_FAILURE() << "bad test layout: " << error;
        return BoardLayout{};
    }
    return levels[0];
}

void TouchHarness::Load(const BoardLayout& layout) {
    auto* driver = scene.FindObjectOfType<PlayFrameDriver>();
    // The old level is left while the board still holds it, before InitLevel replaces it.
    if (driver->withinLevel) Exit();
    // The board shares the cells of the layout it plays: keep the old copy until the new one is in.
    auto fresh = std::make_unique<BoardLayout>(layout);
    board->InitLevel(*fresh);
    layout_ = std::move(fresh);
    // Reads the board's size, so it has to come after InitLevel.
    FitCamera();
    manager->OnWithinLevelEnter();
    driver->withinLevel = true;
}

void TouchHarness::Exit() {
    // Runs without checking that a level is entered; Load checks the flag first. layout_ is kept,
    // so the board can still be read after the exit.
    manager->OnWithinLevelExit();
    scene.FindObjectOfType<PlayFrameDriver>()->withinLevel = false;
}

void TouchHarness::FitCamera() {
    // An empty layout, such as Layout returns for bad rows, counts as 1 x 1 so that the camera
    // size never becomes zero.
    float w = float(std::max(1, board->SizeX())), h = float(std::max(1, board->SizeY()));
    // orthographicSize is half the view's height. A 5 x 5 board at 540 x 960 (aspect 0.5625) needs
    // a height of 5 / 0.5625 = 8.89 to fit its width, which gives 8.89 * 1.1 * 0.5 = 4.89.
    camera->orthographicSize = std::max(h, w / camera->Aspect()) * 1.1f * 0.5f;
}

Vector2 TouchHarness::WorldToScreen(Vector3 world) const {
    return camera->WorldToScreenPoint(world).Xy();
}

Vector2 TouchHarness::ScreenPos(IntVector2 cell) const {
    return WorldToScreen(manager->CellToWorld(cell));
}

void TouchHarness::Step() {
    InputFrame frame;
    if (useMouse_) {
        // Only finger 0 reaches the mouse; other fingers stay in the map but are not reported in
        // this mode.
        auto f = fingers_.find(0);
        frame.mouseDown[0] = f != fingers_.end();
        if (f != fingers_.end()) frame.mousePosition = f->second;
    } else {
        for (const auto& [id, pos] : fingers_) {
            Touch t;
            t.fingerId = id;
            t.position = pos;
            // The phase is Moved even in a press's first frame, so a new finger shows only by an
            // id that the previous frame did not list.
            t.phase = TouchPhase::Moved;
            frame.touches.push_back(t);
        }
    }
    backend.QueueFrame(frame);
    app.Step();
}

void TouchHarness::PressAt(Vector2 screen, int finger) {
    // For a finger that is already down this only changes its position, with no lift in between.
    fingers_[finger] = screen;
    Step();
}

void TouchHarness::MoveTo(Vector2 screen, int finger, int frames) {
    auto f = fingers_.find(finger);
    if (f == fingers_.end()) {
        ADD_FAILURE() << "finger " << finger << " moved while up";
        return;
    }
    Vector2 from = f->second;
    frames = std::max(1, frames);
    for (int i = 1; i <= frames; ++i) {
        // Interpolates from the saved start, because f->second is overwritten on each pass. From x
        // = 100 to 200 in 4 frames it visits 125, 150, 175 and 200.
        f->second = Vector2::Lerp(from, screen, float(i) / float(frames));
        Step();
    }
}

void TouchHarness::Drag(const std::vector<IntVector2>& cells, int finger, int framesPerCell) {
    for (IntVector2 c : cells) DragTo(c, finger, framesPerCell);
}

void TouchHarness::Release(int finger) {
    // Erasing a finger that is not down does nothing, but a frame still runs.
    fingers_.erase(finger);
    Step();
}

void TouchHarness::DrawPath(const std::vector<IntVector2>& cells, int finger) {
    if (cells.empty()) return;
    Press(cells[0], finger);
    // With a single cell the rest is empty, leaving a press and a release on the same spot.
    Drag(std::vector<IntVector2>(cells.begin() + 1, cells.end()), finger);
    Release(finger);
}

void TouchHarness::Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
}

void TouchHarness::SetMouseMode(bool useMouse) {
    // Both sides must switch together: Step fills either the mouse or the touches, and the input
    // has to read the same one.
    useMouse_ = useMouse;
    input->SetUseMouse(useMouse);
}

std::vector<IntVector2> TouchHarness::Path(CellType kind) const {
    const std::vector<IntVector2>* p = Engine().GetPathOfType(kind);
    return p ? *p : std::vector<IntVector2>{};
}

int TouchHarness::CountEvents(std::string_view prefix) const {
    return int(std::count_if(events_.begin(), events_.end(), [&](const std::string& e) {
        // substr stops at the end of a shorter text, which then does not match. "Target" counts
        // all three Target events, and an empty prefix counts everything.
        return std::string_view(e).substr(0, prefix.size()) == prefix;
    }));
}

std::string TouchHarness::BrokenInvariant(const GameBoard& board, const PathEngine& manager) {
    const CellType kinds[] = {CellType::TYPE1, CellType::TYPE2, CellType::TYPE3};
    std::vector<int> occurrences(size_t(board.SizeX() * board.SizeY()), 0);
    for (CellType kind : kinds) {
        const std::vector<IntVector2>& path = *manager.GetPathOfType(kind);
        auto broken = [&](const std::string& what) {
            return "path of kind " + std::to_string(int(kind)) + what;
        };
        for (size_t i = 0; i < path.size(); ++i) {
            IntVector2 c = path[i];
            // Must come before the count below, which would index outside the vector for a cell
            // off the grid.
            if (!board.InBounds(c)) return broken(" leaves the grid at " + CellText(c));
            ++occurrences[size_t(c.x + c.y * board.SizeX())];
            CellType t = board.GetCellType(c);
            if (t != kind && t != CellType::MULTI)
                return broken(" holds a cell of another kind at " + CellText(c));
            // The kind is tested again because the check above also lets MULTI cells through, and
            // a path may not start on one.
            if (i == 0 && (!board.IsNodeEnding(c) || t != kind))
                return broken(" starts on " + CellText(c) + ", not on one of its endings");
            if (i > 0 && (c == path[i - 1] || !PathEngine::IsAdjacent(c, path[i - 1])))
                return broken(" steps from " + CellText(path[i - 1]) + " to " + CellText(c));
        }
    }
    for (int y = 0; y < board.SizeY(); ++y)
        for (int x = 0; x < board.SizeX(); ++x) {
            // Cells that no path passes are compared too, so a count left behind by an erased path
            // is found.
            int expected = occurrences[size_t(x + y * board.SizeX())];
            if (board.GetNumCrossing({x, y}) != expected)
                return "cell " + CellText({x, y}) + " counts " +
                       std::to_string(board.GetNumCrossing({x, y})) + " visits but the paths pass " +
                       std::to_string(expected) + " times";
        }
    return "";
}
