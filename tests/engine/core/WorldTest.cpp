/*
 * Tests the engine's world and its JSON templates through a fixture that steps time in frames of
 * 1/60 s. World tests create objects, some with Recorder components whose hooks write lines to a
 * shared journal, then start them, run frames and compare the journal, the handles or the lookups
 * with the expected state. Template tests register a component's fields, add JSON under a name and
 * instantiate it, then check the built tree or the AssetError. Handles are taken before an object
 * is destroyed, because the object itself does not outlive the frame that removes it.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/AssetError.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

using namespace coretest;
using engine::Json;

namespace {

// Returns the lines that end in the given hook name, in journal order. A line must be longer than
// the hook, which also keeps the size subtraction from wrapping: for ".fixed" the line "o.fixed"
// is kept and a bare ".fixed" is not.
std::vector<std::string> only(const Journal& j, const std::string& hook) {
    std::vector<std::string> out;
    for (auto& l : j.lines)
        if (l.size() > hook.size() && l.compare(l.size() - hook.size(), hook.size(), hook) == 0)
            out.push_back(l);
    return out;
}

// Creates a child from inside its created hook and fills it after the call returns.
struct Spawner : engine::Component {
    // Must be set before the object starts, since sceneStart uses it without a null check.
    Journal* journal = nullptr;
    std::string_view typeName() const override { return "Spawner"; }
    void sceneStart() override {
        auto& child = world().create("spawned");
        auto& r = child.add<Recorder>();
        r.journal = journal;
        // Logged while the label is still unset. The test expects this line ahead of the child's
        // own lines, which shows that no hook of the child ran inside create or add.
        journal->add("spawner.created-child");
        r.label = "filled";  // the creator fills fields before any hook of the new object runs
    }
};

// Part and Wheel are a base and a derived type for the lookups by type: a Wheel must also turn up
// when Part is asked for.
struct Part : engine::Component {
    std::string_view typeName() const override { return "Part"; }
};
struct Wheel : Part {
    std::string_view typeName() const override { return "Wheel"; }
};

}  // namespace

// A start hook may rely on the other objects of its scene having had their created hooks, so the
// two kinds must not be interleaved object by object.
TEST(World, SceneLoadRunsAllCreatedHooksThenAllStartHooksInOrder) {
    Fixture fx;
    fx.world.scenes().add(3, "test", [&](engine::World& w) {
        auto& a = w.create("a");
        auto& b = w.create("b");
        auto& c = w.create("c", &b);
        fx.addRecorder(a);
        fx.addRecorder(b);
        fx.addRecorder(c);
        // Just the roots are returned. The world reaches c through its parent b, so c must not be
        // listed to get its hooks.
        return std::vector<engine::GameObject*>{&a, &b};
    });
    fx.world.scenes().loadNow(3);
    EXPECT_EQ(fx.journal.lines, (std::vector<std::string>{"a.created", "b.created", "c.created", "a.start",
                                                          "b.start", "c.start"}));
    EXPECT_EQ(fx.world.scenes().current(), 3);
}

TEST(World, RunTimeObjectStartsAfterTheCallThatCreatedIt) {
    Fixture fx;
    auto& s = fx.world.create("spawner");
    s.add<Spawner>().journal = &fx.journal;
    fx.world.startObjects({&s});
    fx.frames(1);
    // Stops the test here if lines are missing, since the indexing below would read past the end
    // of a shorter journal.
    ASSERT_GE(fx.journal.lines.size(), 3u);
    EXPECT_EQ(fx.journal.lines[0], "spawner.created-child");
    EXPECT_EQ(fx.journal.lines[1], "filled.created");
    EXPECT_EQ(fx.journal.lines[2], "filled.start");
}

TEST(World, FrameOrderAndFixedStepsAtSixtyFramesPerSecond) {
    Fixture fx;
    auto& o = fx.world.create("o");
    fx.addRecorder(o);
    fx.world.addSystem(engine::Phase::Animation, [&] { fx.journal.add("anim"); });
    fx.world.addSystem(engine::Phase::Render, [&] { fx.journal.add("render"); });
    fx.world.startObjects({&o});
    // Drops the lines logged at the start, so that the comparison below holds nothing but frame
    // lines.
    fx.journal.lines.clear();
    fx.frames(2);
    // Frame 1 is at 1/60 s: no fixed step yet. Frame 2 at 2/60 s: the first 0.02 s step.
    EXPECT_EQ(fx.journal.lines, (std::vector<std::string>{"o.frame", "anim", "o.after", "render", "o.fixed",
                                                          "o.frame", "anim", "o.after", "render"}));
    fx.journal.lines.clear();
    fx.frames(58);  // one second in all
    // Sixty frames make 1 s, which holds 50 steps of 0.02 s. The first step fell in frame 2 and
    // was cleared from the journal above, hence the + 1.
    EXPECT_EQ(only(fx.journal, ".fixed").size() + 1, 50u);
}

TEST(World, DestroyedObjectsStopHooksAtOnceAndVanishAtFrameEnd) {
    Fixture fx;
    auto& a = fx.world.create("a");
    auto& child = fx.world.create("child", &a);
    fx.addRecorder(a);
    fx.addRecorder(child);
    fx.world.startObjects({&a});
    engine::ObjectRef ra = a.ref(), rc = child.ref();
    fx.world.destroy(a);
    EXPECT_TRUE(ra.get() != nullptr) << "still resolves until the end of the frame";
    EXPECT_FALSE(ra.alive());
    EXPECT_FALSE(rc.alive()) << "children go with their parent";
    // Clears what the start and the destroy call logged, so the check below covers just the frame
    // that follows the destroy.
    fx.journal.lines.clear();
    fx.frames(1);
    EXPECT_TRUE(fx.journal.lines.empty());
    EXPECT_EQ(ra.get(), nullptr);
    EXPECT_EQ(rc.get(), nullptr);
    // A reused slot does not revive the old handle.
    auto& b = fx.world.create("b");
    EXPECT_EQ(ra.get(), nullptr);
    EXPECT_EQ(b.ref().get(), &b);
}

TEST(World, DelayedDestroyHappensInTheFrameItsTimeIsReached) {
    Fixture fx;
    auto& a = fx.world.create("a");
    fx.world.startObjects({&a});
    engine::ObjectRef r = a.ref();
    // Five frames reach 5/60 s, about 0.083 s, so the object is still alive. The sixth reaches 0.1
    // s, and by the end of that same frame the handle no longer resolves.
    fx.world.destroy(a, 0.1);
    fx.frames(5);
    EXPECT_TRUE(r.alive());
    fx.frames(1);
    EXPECT_EQ(r.get(), nullptr);
}

TEST(World, LookupsSeeActiveObjectsOnly) {
    Fixture fx;
    auto& a = fx.world.create("a");
    a.setTag("Enemy");
    auto& b = fx.world.create("b");
    b.setTag("Enemy");
    fx.addRecorder(b);
    fx.world.startObjects({&a, &b});
    // Both objects carry the tag and the one created first is returned. Once a is inactive the
    // same call moves on to b.
    EXPECT_EQ(fx.world.findWithTag("Enemy"), &a);
    a.setActive(false);
    EXPECT_EQ(fx.world.findWithTag("Enemy"), &b);
    EXPECT_EQ(fx.world.findAllWithTag("Enemy").size(), 1u);
    EXPECT_EQ(fx.world.find("a"), nullptr);
    EXPECT_EQ(fx.world.findIncludingInactive("a"), &a);
    EXPECT_NE(fx.world.findObjectOfType<Recorder>(), nullptr);
    b.setActive(false);
    EXPECT_EQ(fx.world.findObjectOfType<Recorder>(), nullptr);
}

// The lists by type are kept as components come and objects go, after the first lookup made them.
TEST(World, LookupsByTypeFollowComponentsAndObjectsInCreationOrder) {
    Fixture fx;
    auto& a = fx.world.create("a");
    auto& b = fx.world.create("b");
    Wheel& bWheel = b.add<Wheel>();
    EXPECT_EQ(fx.world.findObjectsOfType<Part>(), (std::vector<Part*>{&bWheel}));
    EXPECT_EQ(fx.world.findObjectOfType<Part>(), &bWheel);
    // Added later to the older object: found first, its own parts in the order they came.
    Part& aPart = a.add<Part>();
    Wheel& aWheel = a.add<Wheel>();
    EXPECT_EQ(fx.world.findObjectsOfType<Part>(), (std::vector<Part*>{&aPart, &aWheel, &bWheel}));
    EXPECT_EQ(fx.world.findObjectsOfType<Wheel>(), (std::vector<Wheel*>{&aWheel, &bWheel}));
    // An object's first part decides for it: disabled, that object is passed over.
    aPart.setEnabled(false);
    // Object a still has an enabled Wheel, but its first Part is the disabled aPart, so the search
    // goes on to b. Asked for Wheel, the first match on a is aWheel, which is enabled, so a is not
    // passed over.
    EXPECT_EQ(fx.world.findObjectOfType<Part>(), &bWheel);
    EXPECT_EQ(fx.world.findObjectOfType<Wheel>(), &aWheel);
    auto& c = fx.world.create("c");
    Wheel& cWheel = c.add<Wheel>();
    fx.world.destroy(b);
    // The destroyed b leaves the list at once, although its memory is released no earlier than the
    // end of the frame.
    EXPECT_EQ(fx.world.findObjectsOfType<Wheel>(), (std::vector<Wheel*>{&aWheel, &cWheel}));
    fx.frames(1);  // b is gone
    // Unlike the single lookup above, the list still holds aPart although it is disabled.
    EXPECT_EQ(fx.world.findObjectsOfType<Part>(), (std::vector<Part*>{&aPart, &aWheel, &cWheel}));
    a.setActive(false);
    EXPECT_EQ(fx.world.findObjectOfType<Part>(), &cWheel);
}

TEST(World, LongLivedObjectsSurviveSceneLoads) {
    Fixture fx;
    int builds = 0;
    fx.world.scenes().add(0, "title", [&](engine::World& w) {
        ++builds;
        auto& keep = w.create("keep");
        w.makeLongLived(keep);
        auto& gone = w.create("gone");
        // The long-lived object is returned as a root like the other one; what sets it apart is
        // the makeLongLived call alone.
        return std::vector<engine::GameObject*>{&keep, &gone};
    });
    fx.world.scenes().add(
        1, "hub", [&](engine::World& w) { return std::vector<engine::GameObject*>{&w.create("hub")}; });
    fx.world.scenes().loadNow(0);
    // Taken while scene 0 is current, so the comparison after the load shows that this very object
    // survived and not a new one of the same name.
    engine::ObjectRef keep = fx.world.find("keep")->ref();
    // Unlike loadNow, this just requests the change, so the objects of scene 0 can still be found
    // until a frame has run.
    fx.world.scenes().load(1);
    EXPECT_NE(fx.world.find("gone"), nullptr) << "the load waits for the end of the frame";
    fx.frames(1);
    EXPECT_EQ(fx.world.find("gone"), nullptr);
    EXPECT_NE(fx.world.find("hub"), nullptr);
    EXPECT_EQ(keep.get(), fx.world.find("keep"));
    EXPECT_EQ(fx.world.scenes().current(), 1);
}

TEST(World, TransformHierarchyComposesPositionRotationAndScale) {
    Fixture fx;
    auto& p = fx.world.create("p");
    auto& c = fx.world.create("c", &p);
    p.transform().setLocalPosition({1, 2, 0});
    p.transform().setLocalScale({2, 2, 1});
    p.transform().setLocalRotation(90);
    c.transform().setLocalPosition({1, 0, 0});
    // The parent's scale applies first, then its rotation, then its position: (1, 0) becomes (2,
    // 0), turns by 90 degrees to (0, 2) and moves by (1, 2) to (1, 4).
    engine::Vec3 w = c.transform().position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    // Setting a world position has to undo the parent's transform. The offset (4, 3) from the
    // parent turns back to (3, -4) and is halved to a local (1.5, -2).
    c.transform().setPosition({5, 5, 0});
    EXPECT_NEAR(c.transform().position().x, 5, 1e-5);
    EXPECT_NEAR(c.transform().position().y, 5, 1e-5);
    EXPECT_FLOAT_EQ(c.transform().lossyScale().x, 2);
    // With true the object keeps its place in the world when detached, so what it had from the
    // parent moves into its local values: position 5 and scale 2.
    c.transform().setParent(nullptr, true);
    EXPECT_NEAR(c.transform().localPosition().x, 5, 1e-5);
    EXPECT_FLOAT_EQ(c.transform().localScale().x, 2);
}

TEST(Templates, BuildObjectsWithReferencesAndOperations) {
    Fixture fx;
    struct Holder : engine::Component {
        engine::ObjectRef target;
        engine::BoundOp op;
        std::string_view typeName() const override { return "Holder"; }
    };
    // The callback names the JSON keys a Holder accepts and the members they fill. A key that no
    // such call reads is reported as an unknown field.
    fx.registry.component<Holder>("Holder", [](Holder& h, engine::Fields& f) {
        f.ref("target", h.target);
        f.op("op", h.op);
    });
    // The root's component refers to "body", a child of the same template, so the handle can be
    // filled only once that child exists.
    fx.templates.add("unit", "unit.json", Json::parse(R"({
        "name": "unit", "tag": "Enemy", "position": [1, 2],
        "components": [{"type": "Holder", "target": {"ref": "body"}, "op": {"op": "Recorder.Count", "arg": 7}}],
        "children": [{"name": "body", "components": [{"type": "Recorder", "label": "body"}]}]})"));
    // The position passed here replaces the template's [1, 2], so x is 3 and not 1.
    auto& u = fx.world.instantiate("unit", nullptr, engine::Vec3{3, 4, 0});
    auto* h = u.get<Holder>();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h->target.get(), nullptr);
    EXPECT_EQ(h->target->name(), "body");
    EXPECT_EQ(u.tag(), "Enemy");
    EXPECT_FLOAT_EQ(u.transform().position().x, 3);
    EXPECT_TRUE(fx.journal.lines.empty()) << "no hook runs inside instantiate";
    fx.world.flushPending();
    // The op in the JSON has no target of its own, so it runs on the object passed here, body,
    // with the stored argument 7. Only the last journal line is compared, as flushPending may let
    // hooks log before it.
    EXPECT_TRUE(engine::invoke(h->op, *h->target.get()));
    EXPECT_EQ(fx.journal.lines.back(), "body.Count 7");
}

// Each case must fail with the file name, the path to the offending value and the reason. Paths
// count array entries from 0, so /children/0/position is the position of the first child. The last
// case nests "bad" in itself and has to be refused, since building it would never end.
TEST(Templates, BadDataIsAnErrorNamingFileAndPlace) {
    struct Case {
        const char* json;
        const char* where;
        const char* what;
    } cases[] = {
        {R"({"name": "x", "components": [{"type": "Nope"}]})", "/components/0/type",
         "unknown component type"},
        {R"({"name": "x", "components": [{"type": "Recorder", "lable": "a"}]})", "/components/0/lable",
         "unknown field"},
        {R"({"name": "x", "tag": "Ghost"})", "/tag", "unknown tag"},
        {R"({"name": "x", "children": [{"name": "y", "position": "left"}]})", "/children/0/position",
         "expected"},
        {R"({"name": "x", "children": [{"template": "missing"}]})", "/children/0/template", "no template"},
        {R"({"components": []})", "/", "needs \"name\""},
        {R"({"name": "x", "children": [{"template": "bad"}]})", "/children/0/template",
         "the template \"bad\" places itself"},
    };
    for (auto& c : cases) {
        // A new fixture for each case, because all of them add their data under the same name
        // "bad".
        Fixture fx;
        fx.templates.add("bad", "bad.json", Json::parse(c.json));
        try {
            fx.world.instantiate("bad");
            // Reached only when nothing was thrown. Without it, bad data that builds would pass
            // the test.
            ADD_FAILURE() << c.json;
        } catch (const engine::AssetError& e) {
            std::string msg = e.what();
            EXPECT_EQ(e.file(), "bad.json");
            EXPECT_NE(msg.find(c.where), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
        }
    }
}

TEST(Templates, NestingBeyondTheLimitIsRefusedWhileParsing) {
    // Writes all the opening texts and then all the closing ones, so nested(2, "[", "]") gives
    // "[[]]".
    const auto nested = [](int levels, const std::string& open, const std::string& close) {
        std::string s;
        for (int i = 0; i < levels; ++i) s += open;
        for (int i = 0; i < levels; ++i) s += close;
        return s;
    };
    // The expected columns and the message are written out for a limit of 256 and must change with
    // it. With one bracket per level, 256 of them fill columns 1 to 256, and the one at column 257
    // is the first too many.
    const int limit = engine::kMaxJsonDepth;
    // In the case on two lines the outer object is level 1 and each six-character {"b":[ adds two
    // levels. After 127 of them the depth is 255 at column 762. The next brace makes 256, and its
    // bracket at column 768 makes 257.
    struct Case {
        const char* name;
        std::string json;
        const char* refusedAt;  // nullptr: parses
    } cases[] = {
        {"arrays at the limit", nested(limit, "[", "]"), nullptr},
        {"arrays one past it", nested(limit + 1, "[", "]"), "line 1, column 257"},
        {"objects past it, on a later line", "{\"a\":\n" + nested(limit, "{\"b\":[", "]}") + "}",
         "line 2, column 768"},
        {"brackets inside strings do not count", "[\"" + nested(limit + 1, "[{", "}]") + "\"]", nullptr},
        {"far past it, the stack would not hold the tree", nested(50000, "[", "]"), "line 1, column 257"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.refusedAt) {
            EXPECT_NO_THROW(engine::parseJsonText(c.json, "deep.json"));
            continue;
        }
        // The text with 50000 levels must fail at the same column as the one just past the limit,
        // which shows that parsing stops there instead of descending further first.
        try {
            engine::parseJsonText(c.json, "deep.json");
            ADD_FAILURE() << "parsed";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("deep.json: ") + c.refusedAt + ": nested deeper than 256 levels");
        }
    }
}

TEST(Templates, UnknownOperationAndDanglingReferenceAreErrors) {
    Fixture fx;
    struct Holder : engine::Component {
        engine::ObjectRef target;
        engine::BoundOp op;
        std::string_view typeName() const override { return "Holder"; }
    };
    fx.registry.component<Holder>("Holder", [](Holder& h, engine::Fields& f) {
        f.ref("target", h.target);
        f.op("op", h.op);
    });
    // Adding these templates raises nothing. The unregistered operation and the name that no
    // object bears come to light when the objects are built.
    fx.templates.add(
        "a", "a.json",
        Json::parse(R"({"name": "a", "components": [{"type": "Holder", "op": {"op": "Recorder.Pong"}}]})"));
    fx.templates.add(
        "b", "b.json",
        Json::parse(R"({"name": "b", "components": [{"type": "Holder", "target": {"ref": "nobody"}}]})"));
    EXPECT_THROW(fx.world.instantiate("a"), engine::AssetError);
    EXPECT_THROW(fx.world.instantiate("b"), engine::AssetError);
}

TEST(World, TurningAboutTheVerticalAxisMirrorsAndFlipsTheFacing) {
    Fixture fx;
    auto& p = fx.world.create("p");
    auto& c = fx.world.create("c", &p);
    c.transform().setLocalPosition({1, 0.5f, 0});
    EXPECT_FLOAT_EQ(c.transform().right().x, 1);
    // Half a turn about y takes x from 1 to -1 and leaves y at 0.5. The child's right() turns
    // along with its parent.
    p.transform().rotateY(-180);
    EXPECT_NEAR(c.transform().position().x, -1, 1e-6);
    EXPECT_NEAR(c.transform().position().y, 0.5f, 1e-6);
    EXPECT_NEAR(c.transform().right().x, -1, 1e-6);
    // Scale applies before rotation: x goes from 1 to -1, and the half turn brings it back to 1.
    // right() follows the rotation alone and stays at -1.
    p.transform().setLocalScale({-1, 1, 1});  // scale mirrors the place but not the facing
    EXPECT_NEAR(c.transform().position().x, 1, 1e-6);
    EXPECT_NEAR(c.transform().right().x, -1, 1e-6);
}

namespace {
// Destroys another object a little later from its own destroyed hook (a chain of timed removals).
class ChainDestroy : public engine::Component {
  public:
    engine::ObjectRef next;
    std::string_view typeName() const override { return "ChainDestroy"; }
    // Runs while the world is removing this object, so the new timed destroy is scheduled in the
    // middle of a removal and must not get lost there.
    void destroyed() override {
        if (engine::GameObject* n = next.get()) world().destroy(*n, 0.05);
    }
};
}  // namespace

TEST(World, ATimedDestroyScheduledByADestroyedHookStillHappens) {
    coretest::Fixture fx;
    auto& a = fx.world.create("A");
    auto& b = fx.world.create("B");
    a.add<ChainDestroy>().next = b.ref();
    fx.frames(1);
    // One frame has run, so A is due at about 4/60 s, and its hook then sets B for 3/60 s later,
    // about 7/60 s. The first checks come at 5/60 s, with A gone and B untouched. Four more frames
    // reach 9/60 s, past B's time.
    fx.world.destroy(a, 0.05);
    const engine::ObjectRef first = a.ref(), second = b.ref();  // the world frees what it removes
    fx.frames(4);
    EXPECT_EQ(first.get(), nullptr);
    ASSERT_NE(second.get(), nullptr);
    EXPECT_FALSE(second.get()->destroyed());
    fx.frames(4);
    EXPECT_FALSE(fx.world.find("B")) << "the delayed destroy from the hook was kept and carried out";
}

TEST(World, AnOperationBoundToAnObjectThatIsGoneDoesNotRunOnTheCaller) {
    coretest::Fixture fx;
    auto& caller = fx.world.create("Caller");
    fx.addRecorder(caller);
    auto& target = fx.world.create("Target");
    fx.addRecorder(target);
    engine::BoundOp op = fx.registry.bind("Recorder.Ping");
    op.target = target.ref();
    fx.frames(1);
    EXPECT_TRUE(engine::invoke(op, caller));
    fx.world.destroy(target);
    // After this frame the target's handle gives null. An operation without a target runs on the
    // caller, so a lost target must not be taken for one that was never set.
    fx.frames(1);
    fx.journal.lines.clear();
    EXPECT_FALSE(engine::invoke(op, caller));
    // gtest evaluates the message only when the check fails, so front() is not called on an empty
    // journal.
    EXPECT_TRUE(fx.journal.lines.empty()) << fx.journal.lines.front();
}
