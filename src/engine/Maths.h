// Vectors, colours, rotations, 4x4 transforms and the scalar helpers the game is written in.
#pragma once
#include <cmath>
#include <cstdint>

// Provides the plain value types for positions, colours, rotations and transforms, with the scalar
// functions that work beside them. Operators return new values, except the compound assignments,
// which change the object in place. Default construction gives a usable start: zero vectors,
// opaque black, the identity rotation and the identity matrix. Quaternions rotate vectors directly
// or feed Matrix4x4::TRS, whose matrix then transforms points and directions. Lerp on vectors and
// colours does not clamp t, while Mathf::Lerp does.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // Too short to have a reliable direction: the zero vector is returned instead of dividing
        // by almost nothing. Callers must expect a result of length 0 as well as 1.
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t outside 0..1 extrapolates: from 0 to 10 with t = 1.5 gives 15.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

// Serves for positions, directions and scales alike; which one is meant shows only in the
// Matrix4x4 method it is passed to.
struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    // Deliberately not explicit: a Vector2 can be passed wherever a Vector3 is expected and lands
    // on the z = 0 plane. Xy() goes back and drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    // Compares exactly, component by component; computed values that differ by rounding are
    // unequal.
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 Xy() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        float m = Magnitude();
        // Same short-vector rule as Vector2: a length of 1e-5 or less gives zero, so AngleAxis
        // gets no NaN from a zero axis.
        return m > 1e-5f ? *this / m : Vector3();
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments negates the result. Right() crossed with Up() gives
    // (0, 0, 1), which is Forward().
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// RGBA, each channel 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Its colour channels are 0 too, so halfway from Clear() to White() is (0.5, 0.5, 0.5, 0.5),
    // not transparent white.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB (alpha 1).
    static constexpr Color FromHex(uint32_t rgb, float a = 1) {
        // 0xFF8000 gives red 1, green 128 / 255 (about 0.502) and blue 0. Bits above the low 24
        // are ignored, so alpha comes only from the second argument.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
    }
    // Colour arithmetic includes alpha and does not clamp: White() + White() has every channel at
    // 2, and White() * 0.5f is also half transparent.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color x, Color y, float t) { return x + (y - x) * t; }
};

// Rotation as a unit quaternion.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // Rotation of angleDeg degrees about axis; positive turns counter-clockwise looking down the axis.
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    // Z, then X, then Y, all in degrees.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    Vector3 EulerAngles() const;
    // a * b turns by b first and then by a, so (a * b) * v equals a * (b * v) up to rounding.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const;
    // The conjugate, which is the inverse only while the quaternion has unit length; no division
    // corrects for other lengths.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // Compares components, so q and -q are unequal although they rotate alike.
    bool operator==(const Quaternion&) const = default;
};

// Column-major 4x4 matrix: m[col][row].
struct Matrix4x4 {
    // Each inner brace is a column, so a translation sits in m[3][0], m[3][1] and m[3][2].
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float near, float far);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;    // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const; // affine
    Vector3 MultiplyVector(Vector3 v) const;
    // Inverse; the identity when the matrix is singular.
    Matrix4x4 Inverse() const;
    // Swaps the indices so formulas can be written row first: At(0, 3) is m[3][0], the x
    // translation.
    float& At(int row, int col) { return m[col][row]; }
    float At(int row, int col) const { return m[col][row]; }
};

namespace Mathf {
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
inline constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline constexpr int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// Stays between a and b: Lerp(10, 20, 1.5) is 20, where LerpUnclamped gives 25.
inline constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Where v lies between a and b, as 0..1: (10, 20, 15) gives 0.5, and so does the reversed range
// (20, 10, 15). An empty range gives 0 instead of dividing by zero.
inline constexpr float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline bool Approximately(float a, float b) {
    // The tolerance scales with the larger value, about 0.001 at 1000. Near zero it is minute, so
    // 0 and 1e-6 do not count as equal.
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8);
}
// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundToInt(float v);
float Round(float v);
// Rounds down for negatives too: -0.5 gives -1, where a plain int cast gives 0. The result must
// fit in an int.
inline int FloorToInt(float v) {
    return int(std::floor(v));
}
inline int CeilToInt(float v) {
    return int(std::ceil(v));
}
// Critically damped spring towards target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = INFINITY);
} // namespace Mathf
