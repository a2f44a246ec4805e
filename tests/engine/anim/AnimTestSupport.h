/*
 * Tests load a controller from JSON text, spawn an object that plays it, step the world and read
 * the recorded calls. The probe's operations append to one list shared by the fixture's objects,
 * so the list also shows the order of events across objects. A controller has to be loaded before
 * an object is spawned with it.
 */
#pragma once
// A world with the animation system attached and a probe component whose operations record their calls,
// for the animation tests.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimControllers.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RegisterAnim.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace animtest {

// calls has to be set before an operation runs, because it is used without a null check.
class Probe : public engine::Component {
  public:
    std::vector<std::string>* calls = nullptr;
    engine::ObjectRef victim;  // destroyed by Smash
    std::string_view typeName() const override { return "Probe"; }
    void Mark(std::string s) { calls->push_back(s); }
    void Count(int n) { calls->push_back("Count " + std::to_string(n)); }
    // Destroys its own object from inside an event, to test what the animation system does with
    // the events still due.
    void Kill() {
        calls->push_back("Kill");
        world().destroy(gameObject());
    }
    void Smash() {
        calls->push_back("Smash");
        // The handle gives null once the victim is gone, so a later Smash is recorded but destroys
        // nothing.
        if (engine::GameObject* v = victim.get()) world().destroy(*v);
    }
};

// The controllers are declared before the system that is built from them. The registrations
// precede every load, since a controller naming an unregistered operation is rejected.
struct Fixture {
    engine::Registry registry;
    engine::Templates templates;
    engine::AnimControllers controllers;
    engine::AnimationSystem system{controllers};
    engine::World world{registry, templates};
    std::vector<std::string> calls;

    Fixture() {
        engine::registerAnim(registry);
        registry.component<Probe>("Probe");
        registry.op<Probe>("Probe", "Mark", &Probe::Mark);
        registry.op<Probe>("Probe", "Count", &Probe::Count);
        registry.op<Probe>("Probe", "Kill", &Probe::Kill);
        registry.op<Probe>("Probe", "Smash", &Probe::Smash);
        system.attach(world);
    }
    const engine::AnimController& load(const std::string& name, const std::string& json) {
        return controllers.add(name, name + ".json", engine::Json::parse(json), registry);
    }
    // An object with a probe and an animator playing `controller`, its created hooks run.
    engine::Animator& spawn(const std::string& controller, const std::string& name = "obj") {
        auto& o = world.create(name);
        auto& p = o.add<Probe>();
        p.calls = &calls;
        auto& a = o.add<engine::Animator>();
        a.setController(controllers.find(controller));
        // The probe has its list by now, so events are recorded from the first step on. No time
        // passes here.
        world.flushPending();
        return a;
    }
    void step(double dt, int n = 1) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
};

}  // namespace animtest
