/*
 * Fixture joins a world to a Journal, and each Recorder placed in that world appends a line there
 * when one of its hooks or operations runs. Tests step the world and compare the lines, which show
 * both what ran and in which order.
 */
#pragma once
// A small world with a recording component, for the core tests.

#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace coretest {

struct Journal {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
};

// Writes "<name>.<hook>" into the journal for every hook.
class Recorder : public engine::Component {
  public:
    // While this is null, log drops its lines.
    Journal* journal = nullptr;
    std::string label;
    std::string_view typeName() const override { return "Recorder"; }
    void created() override { log("created"); }
    void sceneStart() override { log("start"); }
    void fixedStep() override { log("fixed"); }
    void frame() override { log("frame"); }
    void afterFrame() override { log("after"); }
    void destroyed() override { log("destroyed"); }
    void Ping() { log("Ping"); }
    void Count(int n) { log("Count " + std::to_string(n)); }
    // With no label the object's name is used, as in "Child.fixed"; Count(3) on that object gives
    // "Child.Count 3".
    void log(const std::string& h) {
        if (journal) journal->add((label.empty() ? gameObject().name() : label) + "." + h);
    }
};

struct Fixture {
    engine::Registry registry;
    engine::Templates templates;
    engine::World world{registry, templates};
    Journal journal;

    Fixture() {
        // Recorders made from data get their journal here. The lambda keeps a pointer to this
        // fixture, so the fixture must stay where it was built.
        registry.component<Recorder>("Recorder", [this](Recorder& r, engine::Fields& f) {
            r.journal = &journal;
            r.label = f.string("label", "");
        });
        registry.op<Recorder>("Recorder", "Ping", &Recorder::Ping);
        registry.op<Recorder>("Recorder", "Count", &Recorder::Count);
        registry.tag("Enemy");
    }
    // Adding directly bypasses the registered factory, so the journal and label are set by hand.
    Recorder& addRecorder(engine::GameObject& o, std::string label = {}) {
        auto& r = o.add<Recorder>();
        r.journal = &journal;
        r.label = std::move(label);
        return r;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60.0);
    }
};

}  // namespace coretest
