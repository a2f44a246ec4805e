#pragma once
// A world with the Input and Physics services attached, and a probe that writes what the input shows
// each fixed step and each frame into a journal, for the input tests.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace inputtest {

// Journal lines: "frame<F> <edge>" from frame hooks, "fixed<F>.<S> <edge>" from the S-th fixed step of
// frame F; edges are "down", "up" and "back".
class EdgeProbe : public engine::Component {
  public:
    std::vector<std::string>* journal = nullptr;
    int frameIndex = 0;
    int fixedIndex = 0;
    std::string_view typeName() const override { return "EdgeProbe"; }
    void fixedStep() override {
        note("fixed" + std::to_string(frameIndex) + "." + std::to_string(fixedIndex));
        ++fixedIndex;
    }
    void frame() override {
        note("frame" + std::to_string(frameIndex));
        ++frameIndex;
        fixedIndex = 0;
    }

  private:
    void note(const std::string& where) {
        const engine::Input& in = *world().service<engine::Input>();
        if (in.pointerWentDown()) journal->push_back(where + " down");
        if (in.pointerReleased()) journal->push_back(where + " up");
        if (in.backPressed()) journal->push_back(where + " back");
    }
};

struct Fixture {
    engine::Registry registry;
    engine::Templates templates;
    engine::World world{registry, templates};
    engine::Input input;
    engine::Physics physics;

    Fixture() {
        input.attach(world);
        physics.attach(world);
    }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
};

}  // namespace inputtest
