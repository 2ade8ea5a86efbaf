// The circles of the grid hit-test and their projection.
#include "board/CellHitTest.h"

#include "engine/Camera.h"

void CellHitTest::Place(IntVector2 size, const Placement& place, float radius) {
    circles_.clear();
    radius_ = radius;
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y) circles_.push_back({{x, y}, place({x, y}), {}, 0});
}

void CellHitTest::Project(const Camera& camera) {
    // The radius is measured along the camera's right, so a zoom or a turn of the camera carries it.
    const Vector3 right = camera.GetTransform().Rotation() * Vector3::Right();
    for (Circle& circle : circles_) {
        circle.screenCentre = camera.WorldToScreenPoint(circle.centre).Xy();
        const Vector2 edge = camera.WorldToScreenPoint(circle.centre + right * radius_).Xy();
        circle.screenRadiusSq = (circle.screenCentre - edge).SqrMagnitude();
    }
}

std::optional<IntVector2> CellHitTest::CellAt(Vector2 screen, int* order) const {
    for (size_t i = 0; i < circles_.size(); ++i)
        if ((circles_[i].screenCentre - screen).SqrMagnitude() < circles_[i].screenRadiusSq) {
            if (order) *order = int(i);
            return circles_[i].cell;
        }
    return std::nullopt;
}
