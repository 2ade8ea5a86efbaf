// Orthographic camera looking down +z; converts between world, viewport and screen points.
#pragma once
#include "engine/Maths.h"
#include "engine/Scene.h"

class Camera : public Behaviour {
public:
    float orthographicSize = 5; // half the visible height in world units
    Color backgroundColor = Color::Black();
    float nearClipPlane = 0.3f, farClipPlane = 1000;

    // The screen area the camera draws into; the whole display unless set.
    int PixelWidth() const;
    int PixelHeight() const;
    void SetPixelSize(int w, int h) {
        pixelW_ = w;
        pixelH_ = h;
    }
    float Aspect() const { return AspectOf(PixelWidth(), PixelHeight()); }

    // Viewport: (0,0) bottom left to (1,1) top right; z is the distance in front of the camera.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // Screen: pixels from the bottom left.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The screen point on a target of width x height pixels instead of the camera's own.
    Vector3 WorldToScreenPoint(Vector3 world, int width, int height) const;

    void Awake() override;
    void OnDestroy() override;
    // The camera tagged as the main one: the first created that is still alive.
    static Camera* Main();

private:
    static float AspectOf(int width, int height) { return height > 0 ? float(width) / float(height) : 1.0f; }
    Vector3 WorldToViewportPoint(Vector3 world, float aspect) const;
    int pixelW_ = 0, pixelH_ = 0;
};
