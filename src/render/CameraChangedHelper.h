// Tells registered interface graphics to rebuild when the game camera's pixel or orthographic size changes.
#pragma once
#include "core/BetterList.h"
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"

// An interface graphic that builds its own mesh from the camera's sizes.
class CameraChangedListener {
public:
    virtual ~CameraChangedListener() = default;
    // Rebuild geometry, layout and material.
    virtual void SetAllDirty() = 0;
};

class CameraChangedHelper : public MonoSingleton<CameraChangedHelper> {
public:
    // No duplicate check. A listener must remove itself before it is destroyed.
    void AddUpdateListener(CameraChangedListener* g) { _listener_graphics.Add(g); }
    void RemoveUpdateListener(CameraChangedListener* g) { _listener_graphics.Remove(g); }
    void LateUpdate() override;

private:
    IntVector2 _cached_screen_size{0, 0};
    float _cached_orth_size = 0;
    BetterList<CameraChangedListener*> _listener_graphics;
};
