// Tells registered interface graphics to rebuild when the game camera's pixel or orthographic size changes.
#pragma once
#include "core/BetterList.h"
#include "core/IntVector2.h"
#include "core/Singleton.h"

// An interface graphic that builds its own mesh from the camera's sizes.
class CameraChangedListener {
public:
    virtual ~CameraChangedListener() = default;
    // Rebuild geometry, layout and material.
    virtual void SetAllDirty() = 0;
};

class GridLayout;

// Follows the camera of the grid mapping it is given (none: nothing to follow), which outlives it.
class CameraChangedHelper : public Singleton<CameraChangedHelper> {
public:
    explicit CameraChangedHelper(const GridLayout* grid) : grid_(grid) {}

    // No duplicate check. A listener must remove itself before it is destroyed.
    void AddUpdateListener(CameraChangedListener* g) { listenerGraphics_.Add(g); }
    void RemoveUpdateListener(CameraChangedListener* g) { listenerGraphics_.Remove(g); }
    void LateUpdate() override;

private:
    const GridLayout* grid_;
    IntVector2 cachedScreenSize_{0, 0};
    float cachedOrthSize_ = 0;
    BetterList<CameraChangedListener*> listenerGraphics_;
};
