// The state the frame loop keeps instead of recomputing: the active-in-hierarchy flag, which hooks a
// component has, the objects by tag and the answers of get<T>. Each is checked where such caches go
// wrong: re-parenting, activating a parent, a child with its own flag off, late tags and late components.

#include <gtest/gtest.h>

#include <memory>

#include "CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace {

using coretest::Fixture;
using engine::GameObject;

struct ActiveCase {
    const char* name;
    bool parentActive, childActive;
    bool reparentToRoot;  // after the first check
    bool expectBefore, expectAfter;
};

TEST(ActiveState, FollowsParentsFlagsAndReparenting) {
    const ActiveCase cases[] = {
        {"all on", true, true, false, true, true},
        {"parent off", false, true, false, false, false},
        {"parent off, child moved to the root", false, true, true, false, true},
        {"child off, moved to the root", true, false, true, false, false},
        {"both off, child moved to the root", false, false, true, false, false},
    };
    for (const ActiveCase& c : cases) {
        Fixture fx;
        GameObject& parent = fx.world.create("Parent");
        GameObject& child = fx.world.create("Child", &parent);
        GameObject& grandchild = fx.world.create("Grandchild", &child);
        parent.setActive(c.parentActive);
        child.setActive(c.childActive);
        EXPECT_EQ(child.activeInHierarchy(), c.expectBefore) << c.name;
        EXPECT_EQ(grandchild.activeInHierarchy(), c.expectBefore) << c.name << ": grandchild";
        if (c.reparentToRoot) child.transform().setParent(nullptr);
        EXPECT_EQ(child.activeInHierarchy(), c.expectAfter) << c.name << ": after";
        EXPECT_EQ(grandchild.activeInHierarchy(), c.expectAfter) << c.name << ": grandchild after";
    }
}

TEST(ActiveState, ActivatingAParentKeepsAChildThatIsOffItselfOff) {
    Fixture fx;
    GameObject& root = fx.world.create("Root");
    GameObject& on = fx.world.create("On", &root);
    GameObject& off = fx.world.create("Off", &root);
    GameObject& underOff = fx.world.create("UnderOff", &off);
    off.setActive(false);
    root.setActive(false);
    EXPECT_FALSE(on.activeInHierarchy());
    root.setActive(true);
    EXPECT_TRUE(on.activeInHierarchy());
    EXPECT_FALSE(off.activeInHierarchy());
    EXPECT_FALSE(underOff.activeInHierarchy());
    off.setActive(true);
    EXPECT_TRUE(underOff.activeInHierarchy());

    // Moved under a hidden object, a live one is hidden; created under one, it starts hidden.
    GameObject& hidden = fx.world.create("Hidden");
    hidden.setActive(false);
    on.transform().setParent(&hidden.transform());
    EXPECT_FALSE(on.activeInHierarchy());
    EXPECT_FALSE(fx.world.create("Born", &hidden).activeInHierarchy());
    // A refused move (it would make a cycle) changes nothing.
    root.transform().setParent(&underOff.transform());
    EXPECT_EQ(root.transform().parent(), nullptr);
    EXPECT_TRUE(root.activeInHierarchy());
}

TEST(ActiveState, HooksAndLookupsFollowTheKeptState) {
    Fixture fx;
    GameObject& parent = fx.world.create("Parent");
    GameObject& child = fx.world.create("Child", &parent);
    child.setTag("Enemy");
    fx.addRecorder(child);
    fx.frames(1);
    parent.setActive(false);
    fx.journal.lines.clear();
    fx.frames(1);
    EXPECT_TRUE(fx.journal.lines.empty()) << "hooks run under a hidden parent";
    EXPECT_EQ(fx.world.findWithTag("Enemy"), nullptr);
    EXPECT_EQ(fx.world.find("Child"), nullptr);

    child.transform().setParent(nullptr);
    fx.frames(1);
    EXPECT_EQ(fx.journal.lines, (std::vector<std::string>{"Child.fixed", "Child.frame", "Child.after"}));
    EXPECT_EQ(fx.world.findWithTag("Enemy"), &child);
}

// Per-frame hooks are called on the classes that override them, wherever in the hierarchy.
struct FrameOnly : engine::Component {
    int frames = 0;
    std::string_view typeName() const override { return "FrameOnly"; }
    void frame() override { ++frames; }
};
struct DerivedFromFrameOnly : FrameOnly {
    int afters = 0;
    std::string_view typeName() const override { return "Derived"; }
    void afterFrame() override { ++afters; }
};
struct Silent : engine::Component {
    std::string_view typeName() const override { return "Silent"; }
};

TEST(FrameHooks, OnlyOverriddenHooksAreCalledThroughEveryWayOfAttaching) {
    static_assert(engine::Component::hooksOf<Silent>() == 0);
    static_assert(engine::Component::hooksOf<FrameOnly>() == engine::Component::kFrame);
    static_assert(engine::Component::hooksOf<DerivedFromFrameOnly>() ==
                  (engine::Component::kFrame | engine::Component::kAfterFrame));

    Fixture fx;
    fx.registry.component<DerivedFromFrameOnly>("Derived");
    GameObject& o = fx.world.create("O");
    auto& added = o.add<FrameOnly>();
    auto owned = std::make_unique<DerivedFromFrameOnly>();  // attached with its type erased
    auto& erased = *owned;
    o.attach(std::move(owned));
    o.add<Silent>();
    engine::LoadContext ctx(fx.world, fx.registry, fx.templates, "test");
    const engine::Json none = engine::Json::object();
    engine::Fields fields(none, "", ctx);
    std::unique_ptr<engine::Component> made = (*fx.registry.factory("Derived"))(fields);
    auto& fromData = static_cast<DerivedFromFrameOnly&>(*made);
    o.attach(std::move(made));
    fx.frames(3);
    EXPECT_EQ(added.frames, 3);
    EXPECT_EQ(erased.frames, 3);
    EXPECT_EQ(erased.afters, 3);
    EXPECT_EQ(fromData.frames, 3);
    EXPECT_EQ(fromData.afters, 3);
}

TEST(Lookups, TagsAndComponentsFoundLateOrChangedAreSeen) {
    Fixture fx;
    GameObject& older = fx.world.create("Older");
    GameObject& newer = fx.world.create("Newer");
    newer.setTag("Enemy");
    EXPECT_EQ(fx.world.findWithTag("Enemy"), &newer);
    older.setTag("Enemy");  // tagged later, but created first: found first, as in a scan of the scene
    EXPECT_EQ(fx.world.findWithTag("Enemy"), &older);
    EXPECT_EQ(fx.world.findAllWithTag("Enemy"), (std::vector<GameObject*>{&older, &newer}));
    older.setTag("Untagged");
    EXPECT_EQ(fx.world.findWithTag("Enemy"), &newer);
    EXPECT_EQ(fx.world.findWithTag("Untagged"), &older);
    fx.world.destroy(newer);
    EXPECT_EQ(fx.world.findWithTag("Enemy"), nullptr);
    fx.frames(1);
    GameObject& reborn = fx.world.create("Reborn");  // may reuse the slot of the destroyed one
    reborn.setTag("Enemy");
    EXPECT_EQ(fx.world.findAllWithTag("Enemy"), (std::vector<GameObject*>{&reborn}));

    // A component added after a lookup that found none is found by the next one.
    EXPECT_EQ(older.get<FrameOnly>(), nullptr);
    auto& late = older.add<DerivedFromFrameOnly>();
    EXPECT_EQ(older.get<FrameOnly>(), &late);
    EXPECT_EQ(older.get<DerivedFromFrameOnly>(), &late);
    EXPECT_EQ(older.get<Silent>(), nullptr);
}

}  // namespace
