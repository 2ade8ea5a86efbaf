// The screen-space text button: pointer tracking, click, label and backing quad.
#include "ui/TextButton.h"

#include "engine/Input.h"
#include "engine/Mesh.h"
#include "engine/Text.h"
#include "ui/ScreenSpace.h"

#include <algorithm>

namespace {
// A button placed in screen pixels that follows one pointer from press to release. Update looks
// for a new press inside the rectangle, tracks that finger or the mouse, and raises EventClick if
// the last held position is still inside. The setters store the look and pass it to the label and
// backing mesh, which is rebuilt each frame.
constexpr float BACKING_ALPHA = 0.18f;
constexpr float FILLED_ALPHA = 0.9f;
constexpr Color FILLED_LABEL{0.08f, 0.08f, 0.1f, 1};
} // namespace

void TextButton::Awake() {
    _Label = gameObject()->AddComponent<TextLabel>();
    _Label->screenSpace = true;
    _Label->align = TextAlign::Center;
    _Label->height = 32;
    _Backing = gameObject()->AddComponent<MeshRenderer>();
    _Backing->material = Material::AlphaBlended;
    SetColour(_Colour);
}

void TextButton::SetRect(Vector2 centre, Vector2 size) {
    _Centre = centre;
    _Size = size;
    if (_Label) _Label->screenPosition = centre;
    RebuildBacking();
}

// The edges count as inside: a centre x of 100 and a width of 40 accept 80 to 120.
bool TextButton::Contains(Vector2 p) const {
    return p.x >= _Centre.x - _Size.x / 2 && p.x <= _Centre.x + _Size.x / 2 &&
           p.y >= _Centre.y - _Size.y / 2 && p.y <= _Centre.y + _Size.y / 2;
}

void TextButton::SetText(const std::string& text) {
    if (_Label) _Label->text = text;
}

const std::string& TextButton::text() const {
    // The result is a reference, so the empty string must outlive the call when there is no label.
    static const std::string none;
    return _Label ? _Label->text : none;
}

void TextButton::SetColour(Color colour) {
    // The plain colour is stored even while filled, when the label shows FILLED_LABEL, so
    // SetFilled(false) can bring it back.
    _Colour = colour;
    if (_Label) _Label->color = _Filled ? FILLED_LABEL : colour;
    RebuildBacking();
}

void TextButton::SetAlpha(float alpha) {
    _Alpha = alpha;
    if (_Label) _Label->alpha = alpha;
    RebuildBacking();
}

void TextButton::SetSortingOrder(int order) {
    if (_Label) _Label->sortingOrder = order;
    if (_Backing) _Backing->sortingOrder = order;
}

void TextButton::SetFilled(bool filled) {
    _Filled = filled;
    SetColour(_Colour);
}

void TextButton::OnEnable() {
    // The first Update after enabling only records the fingers, so one already on the screen from
    // before does not press the button.
    _FingersKnown = false;
}

void TextButton::OnDisable() {
    // A press held while the button was hidden must not click when it comes back.
    _Pressed = false;
}

bool TextButton::PointerDown(Vector2& at, int& finger) const {
    for (const Touch& t : Input::touches()) {
        const bool known =
            std::find(_PrevFingers.begin(), _PrevFingers.end(), t.fingerId) != _PrevFingers.end();
        // A finger missing from the last frame's list also counts as new, which catches a touch
        // first seen in a later phase than Began.
        if (t.phase == TouchPhase::Began || (_FingersKnown && !known)) {
            at = t.position;
            finger = t.fingerId;
            return true;
        }
    }
    // The mouse is read only without touches, since a platform may also report a touch as a mouse
    // button. Finger -1 marks a mouse press.
    if (Input::touchCount() == 0 && Input::GetMouseButtonDown(0)) {
        at = Input::mousePosition();
        finger = -1;
        return true;
    }
    return false;
}

void TextButton::Update() {
    const bool learnt = _FingersKnown;
    Vector2 at;
    int finger = -1;
    // Must come before _PrevFingers is refilled: afterwards every current finger would count as
    // known.
    const bool down = learnt && PointerDown(at, finger);
    _PrevFingers.clear();
    for (const Touch& t : Input::touches()) _PrevFingers.push_back(t.fingerId);
    _FingersKnown = true;
    // Checked after the fingers are recorded, so a finger put down while the button was not
    // interactable does not press it later.
    if (!interactable) {
        _Pressed = false;
        return;
    }
    if (!_Pressed) {
        if (!down || !Contains(at)) return;
        _Pressed = true;
        _Finger = finger;
        _LastPos = at;
        return;
    }
    bool released = false;
    if (_Finger >= 0) {
        // A finger that is no longer listed has lifted where it was last seen.
        released = true;
        for (const Touch& t : Input::touches())
            if (t.fingerId == _Finger) {
                _LastPos = t.position;
                // A cancelled touch ends the press without a click, even inside the rectangle.
                if (t.phase == TouchPhase::Canceled) {
                    _Pressed = false;
                    return;
                }
                released = t.phase == TouchPhase::Ended;
                break;
            }
    } else {
        // Released where the button was last held, as for a finger.
        released = !Input::GetMouseButton(0);
        // On the release frame the position is left alone, so a jump of the mouse in that frame
        // does not decide the click.
        if (!released) _LastPos = Input::mousePosition();
    }
    if (!released) return;
    // Cleared before the event, so listeners find the button already released.
    _Pressed = false;
    if (Contains(_LastPos)) EventClick.Invoke();
}

void TextButton::LateUpdate() {
    // The rectangle is fixed in pixels but the mesh lies in the world, so it must be recomputed as
    // the camera moves or zooms.
    RebuildBacking();
}

void TextButton::RebuildBacking() {
    if (!_Backing) return;
    Mesh& mesh = *_Backing->mesh;
    // Cleared before the camera test, so without a camera no outdated quad stays in view.
    mesh.Clear();
    if (!ScreenSpace::GameCamera()) return;
    const Vector2 h = _Size * 0.5f;
    const Vector2 corners[4] = {{_Centre.x - h.x, _Centre.y - h.y},
                                {_Centre.x - h.x, _Centre.y + h.y},
                                {_Centre.x + h.x, _Centre.y + h.y},
                                {_Centre.x + h.x, _Centre.y - h.y}};
    Color c = _Colour;
    // With a colour alpha of 1 and _Alpha at 0.5 the backing gets 0.09, or 0.45 when filled.
    c.a *= (_Filled ? FILLED_ALPHA : BACKING_ALPHA) * _Alpha;
    for (const Vector2& p : corners) {
        // The object's own transform is applied when the mesh is drawn, so world points are first
        // turned into local ones.
        mesh.vertices.push_back(transform().InverseTransformPoint(ScreenSpace::ScreenToWorld(p)));
        mesh.colors.push_back(c);
    }
    mesh.triangles = {0, 1, 2, 0, 2, 3};
}
