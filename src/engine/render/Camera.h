#pragma once
// Orthographic camera. `size` is half the visible height in world units; the visible width follows the
// screen's aspect. The camera looks along +z from its transform's position (rotation is not applied).

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
  public:
    std::string_view typeName() const override { return "Camera"; }

    float size = 5;                            // half-height in world units (> 0)
    Color background{0.19f, 0.30f, 0.47f, 1};  // clear colour of the frame

    // Screen (virtual canvas points) the camera maps onto; the renderer sets it.
    void setScreenSize(float w, float h) {
        screenW_ = w;
        screenH_ = h;
    }
    float screenWidth() const { return screenW_; }
    float screenHeight() const { return screenH_; }
    // Screen points per world unit.
    float pixelsPerUnit() const;

    // World point under a screen point, `distance` units in front of the camera.
    Vec3 screenToWorld(Vec2 screen, float distance = 0) const;
    // Screen point of a world point (z ignored).
    Vec2 worldToScreen(Vec3 world) const;

  private:
    float screenW_ = 1280, screenH_ = 720;
};

}  // namespace engine
