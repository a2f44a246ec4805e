#pragma once
// Base of everything the renderer draws from the scene: sprites, lines, particle bursts, UI images and
// texts, and the canvases that root the UI. A drawable joins the world's DrawList as soon as it is
// attached to its object (so a frame drawn before its created hook still shows it), or in its created
// hook when the list came later, and leaves it when destroyed (or deleted), as colliders do with
// Physics; without a DrawList it is simply not drawn. Subclasses that override created() or
// destroyed() call these first.

#include <cstddef>

#include "engine/core/Component.h"

namespace engine {

class DrawList;

class Drawable : public Component {
  public:
    enum class Kind { Sprite, Line, Particles, Canvas, Image, Text };

    ~Drawable() override;
    Kind drawKind() const { return kind_; }

    void attachedToObject() override;
    void created() override;
    void destroyed() override;

  protected:
    explicit Drawable(Kind kind) : kind_(kind) {}

  private:
    friend class DrawList;
    Kind kind_;
    DrawList* list_ = nullptr;  // set while registered
    size_t slot_ = 0;           // index in the list's table for this kind
    size_t index_ = 0;          // position among the object's components (ties in drawing order)
};

}  // namespace engine
