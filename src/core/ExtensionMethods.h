// Small copies-with-one-change of vectors and colours.
#pragma once
#include "engine/Maths.h"

namespace ExtensionMethods {
// Each helper takes its vector or colour by value and returns a new one, so the caller's argument
// stays unchanged. WithZ on a Vector2 leads up to Vector3, and Xy leads back, dropping z.
inline Vector2 Xy(Vector3 v) {
    return {v.x, v.y};
}
inline Vector3 WithX(Vector3 v, float x) {
    return {x, v.y, v.z};
}
inline Vector3 WithY(Vector3 v, float y) {
    return {v.x, y, v.z};
}
inline Vector3 WithZ(Vector3 v, float z) {
    return {v.x, v.y, z};
}
inline Vector2 WithX(Vector2 v, float x) {
    return {x, v.y};
}
inline Vector2 WithY(Vector2 v, float y) {
    return {v.x, y};
}
inline Vector3 WithZ(Vector2 v, float z) {
    return {v.x, v.y, z};
}
inline Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}
} // namespace ExtensionMethods
