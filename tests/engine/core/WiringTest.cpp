// References declared in a component's field table are resolved when the file is built, before any
// hook; a missing required one is a load error naming the file, the object and what it needed.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/AssetError.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace {

using engine::Json;

// Has no data or hooks; the tests only care whether a component of this type exists in the world
// and which one a pointer leads to.
struct Account : engine::Component {
    std::string_view typeName() const override { return "Account"; }
};
struct Lens : engine::Component {
    std::string_view typeName() const override { return "Lens"; }
};
// No fixture registers one, so a component asking for it finds none, and only an optional need can
// pass.
struct Service {};

// Needs the account, the lens on the camera, the panel by name; the service only if there is one.
struct Hero : engine::Component {
    std::string_view typeName() const override { return "Hero"; }
    Account* account = nullptr;
    Lens* lens = nullptr;
    engine::ObjectRef panel;
    Service* service = reinterpret_cast<Service*>(1);  // shows that the builder wrote it
    const engine::Template* spawn = nullptr;
    bool sawAllInCreated = false;
    // True only if the required references were filled before this hook ran and the made-up
    // service pointer was overwritten with null. `spawn` is left out, since a Hero added by code
    // has no data to name a template.
    void created() override { sawAllInCreated = account && lens && panel.get() && !service; }
    static const engine::FieldTable<Hero>& fieldTable() {
        // Built once, on the first call, and shared by every Hero. Only "spawn" is read from the
        // component's data; the account, the lens, the panel and the service are searched for in
        // the world, so a scene file does not list them.
        static const auto t = engine::FieldTable<Hero>()
                                  .tmpl("spawn", &Hero::spawn)
                                  .component(&Hero::account)
                                  .tagged("MainCamera", &Hero::lens)
                                  .named("Panel", &Hero::panel)
                                  .service(&Hero::service, engine::Need::Optional);
        return t;
    }
};

// Made at run time from the template "fx/spark": needs the object tagged "Canvas".
struct Spark : engine::Component {
    std::string_view typeName() const override { return "Spark"; }
    engine::ObjectRef canvas;
    // The template in the fixture gives 2, so a result of 1 would mean the data was not read.
    float size = 1;
    static const engine::FieldTable<Spark>& fieldTable() {
        // The braces hold the permitted range of the number: 2 passes, and 5 is refused with
        // "expected 0 to 4".
        static const auto t =
            engine::FieldTable<Spark>().number("size", &Spark::size, {0, 4}).tagged("Canvas", &Spark::canvas);
        return t;
    }
};

// Holds the Lens on the object its data names as "bar", and the Lens named as "look" or else its own.
struct Gauge : engine::Component {
    std::string_view typeName() const override { return "Gauge"; }
    Lens* bar = nullptr;
    Lens* look = nullptr;
    static const engine::FieldTable<Gauge>& fieldTable() {
        // The two kinds differ when the key is absent: "bar" is then an error, while "look" falls
        // back to the Lens on the Gauge's own object and fails only if there is none.
        static const auto t =
            engine::FieldTable<Gauge>().refTo("bar", &Gauge::bar).refOrBeside("look", &Gauge::look);
        return t;
    }
};

// Holds the Lenses of exactly two objects its data lists.
struct Pair : engine::Component {
    std::string_view typeName() const override { return "Pair"; }
    // The array's size sets how many references the data must list; a list of one is refused with
    // "expected 2 references".
    std::array<Lens*, 2> lenses{};
    static const engine::FieldTable<Pair>& fieldTable() {
        static const auto t = engine::FieldTable<Pair>().refsTo("lenses", &Pair::lenses);
        return t;
    }
};

// Holds the object its data names, which it cannot do without.
struct Door : engine::Component {
    std::string_view typeName() const override { return "Door"; }
    engine::ObjectRef hinge;
    static const engine::FieldTable<Door>& fieldTable() {
        // The explicit Required is what makes a null "hinge" a load error.
        static const auto t = engine::FieldTable<Door>().ref("hinge", &Door::hinge, engine::Need::Required);
        return t;
    }
};

struct Fixture {
    engine::Registry registry;
    engine::Templates templates;
    // Constructed from the two members above, so it must stay declared after them: members are
    // initialised in declaration order and destroyed in reverse.
    engine::World world{registry, templates};
    Fixture() {
        // Account and Lens have no field table and are registered by type alone; the others hand
        // over the table that names their fields and needs.
        registry.component<Account>("Account");
        registry.component<Lens>("Lens");
        registry.component("Hero", Hero::fieldTable());
        registry.component("Spark", Spark::fieldTable());
        registry.component("Gauge", Gauge::fieldTable());
        registry.component("Pair", Pair::fieldTable());
        registry.component("Door", Door::fieldTable());
        registry.tag("Canvas");
        templates.add("fx/spark", "fx/spark.json",
                      Json::parse(R"({"name": "Spark", "components": [{"type": "Spark", "size": 2}]})"));
    }
    // Builds without starting: references are resolved on return, but the created hooks wait for
    // startObjects. The file name given here is the one the errors must report.
    std::vector<engine::GameObject*> build(const Json& scene) {
        return engine::ObjectBuilder::buildScene(world, registry, templates, scene, "scenes/round.json");
    }
};

// The whole scene; each case takes one object out.
Json sceneWithout(const std::string& left) {
    // A key that matches none of the five, such as "", gives the complete scene. The order is
    // relied on elsewhere: the account is the first object in the world and the hero the last
    // root.
    Json objects = Json::array();
    auto add = [&](const std::string& key, Json o) {
        if (key != left) objects.push_back(std::move(o));
    };
    add("account", Json::parse(R"({"name": "Account", "components": [{"type": "Account"}]})"));
    add("camera", Json::parse(R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Lens"}]})"));
    add("canvas", Json::parse(R"({"name": "Canvas", "tag": "Canvas"})"));
    // Inactive on purpose: a search by name must find it all the same.
    add("panel", Json::parse(R"({"name": "Panel", "active": false})"));
    // Naming "fx/spark" here ties the scene to that template's needs as well, so leaving out the
    // canvas fails the load even though no spark is ever made.
    add("hero", Json::parse(R"({"name": "Hero", "components": [{"type": "Hero", "spawn": {"template": "fx/spark"}}]})"));
    return {{"objects", objects}};
}

TEST(Wiring, AMissingRequiredReferenceFailsTheLoadNamingFileObjectAndWhat) {
    // `left` is the key sceneWithout() skips, and `message` what the Hero then lacks. In the
    // canvas case the Hero itself has all it needs; the error comes from the Spark in the template
    // it would make.
    struct Case {
        const char* left;
        const char* message;  // the error's text after the file and place
    };
    const Case cases[] = {
        {"account", "\"Hero\" (Hero) needs the Account, and there is none"},
        {"camera", "\"Hero\" (Hero) needs the Lens on the object tagged \"MainCamera\", and there is none"},
        {"panel", "\"Hero\" (Hero) needs an object named \"Panel\", and there is none"},
        {"canvas", "the template \"fx/spark\" made from here holds \"Spark\" (Spark), which needs an object "
                   "tagged \"Canvas\", and there is none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        Fixture f;
        try {
            f.build(sceneWithout(c.left));
            ADD_FAILURE() << "the scene loaded";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), "scenes/round.json");
            EXPECT_NE(e.where().find("/components/0"), std::string::npos) << e.where();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(Wiring, ReferencesAreThereFromTheFirstHookAndTemplatesMadeLaterGetTheirs) {
    Fixture f;
    auto roots = f.build(sceneWithout(""));
    // The hero is added last, so it is the last root.
    Hero* hero = roots.back()->get<Hero>();
    // Resolved by the build, before any hook; the inactive panel counts; no service: the optional stays empty.
    EXPECT_EQ(hero->account, f.world.objects().front()->get<Account>());
    EXPECT_NE(hero->lens, nullptr);
    EXPECT_EQ(hero->panel.get()->name(), "Panel");
    // Runs the created hooks; until then sawAllInCreated keeps its initial false.
    f.world.startObjects(roots);
    EXPECT_TRUE(hero->sawAllInCreated);

    // The stored template pointer is used directly, without a lookup by name. The canvas was
    // placed by the scene, so the new spark's reference leads out of its own template into the
    // world.
    engine::GameObject& spark = f.world.instantiate(*hero->spawn);
    EXPECT_EQ(spark.get<Spark>()->canvas.get()->name(), "Canvas");
    EXPECT_EQ(spark.get<Spark>()->size, 2);
}

TEST(Wiring, AComponentAttachedByCodeIsWiredBeforeItsCreatedHook) {
    Fixture f;
    engine::GameObject& lonely = f.world.create("Lonely");
    // Attaching does not fail yet, although this world has no account, lens or panel. The
    // references are resolved in the next step, and that is where the error appears.
    lonely.add<Hero>();
    EXPECT_THROW(f.world.step(1.0 / 60.0), engine::AssetError);

    // The same attachment in a world that has all a Hero needs; here the step wires the component
    // and then runs its created hook.
    Fixture g;
    g.world.startObjects(g.build(sceneWithout("")));
    Hero& late = g.world.create("Late").add<Hero>();
    g.world.step(1.0 / 60.0);
    EXPECT_TRUE(late.sawAllInCreated);
}

// A scene of a "Glass" object with a Lens, a bare "Frame" and a "Gauge" whose component holds `gauge`.
Json gaugeScene(const std::string& gauge, bool lensBeside) {
    // Fixes the places used by the cases: "Glass" is object 0, "Frame" object 1 and "Gauge" object
    // 2.
    Json objects = Json::parse(R"([{"name": "Glass", "components": [{"type": "Lens"}]}, {"name": "Frame"}])");
    Json components = Json::array({Json::parse(gauge)});
    // Added after the component under test, so that one stays at components/0 whether or not there
    // is a Lens beside it.
    if (lensBeside) components.push_back({{"type", "Lens"}});
    objects.push_back({{"name", "Gauge"}, {"components", components}});
    return {{"objects", objects}};
}

TEST(Wiring, AReferenceToAComponentNeedsTheObjectAndTheComponentOnIt) {
    // Most cases put a Lens beside the Gauge, so "look" can be filled and the error must come from
    // the reference under test. Only the case about a missing neighbour leaves it out.
    struct Case {
        const char* what;
        const char* gauge;
        bool lensBeside;
        const char* where;    // the place of the error after the component's
        const char* message;  // the error's text after the file and place
    };
    const Case cases[] = {
        {"no key", R"({"type": "Gauge"})", true, "/bar",
         "\"Gauge\" (Gauge) needs \"bar\", a reference to an object with a Lens, and there is none"},
        {"no object", R"({"type": "Gauge", "bar": {"ref": "Glas"}})", true, "/bar",
         "\"Gauge\" (Gauge) needs a Lens on \"Glas\", and there is no object at that path"},
        {"no component", R"({"type": "Gauge", "bar": {"ref": "Frame"}})", true, "/bar",
         "\"Gauge\" (Gauge) needs a Lens on \"Frame\", and it has none"},
        {"named, without it", R"({"type": "Gauge", "bar": {"ref": "Glass"}, "look": {"ref": "Frame"}})", true,
         "/look", "\"Gauge\" (Gauge) needs a Lens on \"Frame\", and it has none"},
        {"not named, none beside", R"({"type": "Gauge", "bar": {"ref": "Glass"}})", false, "",
         "\"Gauge\" (Gauge) needs the Lens on its own object (or on one given as \"look\"), and there is none"},
        {"one of two", R"({"type": "Pair", "lenses": [{"ref": "Glass"}]})", true, "/lenses",
         "expected 2 references, one for each, and there are 1"},
        {"two, one without it", R"({"type": "Pair", "lenses": [{"ref": "Glass"}, {"ref": "Frame"}]})", true,
         "/lenses/1", "\"Gauge\" (Pair) needs a Lens on \"Frame\", and it has none"},
        {"a required plain reference", R"({"type": "Door", "hinge": null})", true, "/hinge",
         "\"Gauge\" (Door) needs \"hinge\", a reference {\"ref\": \"path\"}, and there is none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        try {
            f.build(gaugeScene(c.gauge, c.lensBeside));
            ADD_FAILURE() << "the scene loaded";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), "scenes/round.json");
            // The component under test is the first on object 2, so this prefix is fixed and a
            // case gives only the rest, such as "/lenses/1" for the second entry of the list.
            EXPECT_EQ(e.where(), std::string("/objects/2/components/0") + c.where);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }

    // These three scenes are built into one world, so it ends up with several objects named
    // "Glass". The pair check below therefore also shows that a path leads to the object of its
    // own scene, not to one built earlier.
    Fixture f;
    auto named = f.build(gaugeScene(R"({"type": "Gauge", "bar": {"ref": "Glass"}, "look": {"ref": "Glass"}})", true));
    Lens* glass = named[0]->get<Lens>();
    EXPECT_EQ(named[2]->get<Gauge>()->bar, glass);
    EXPECT_EQ(named[2]->get<Gauge>()->look, glass) << "the named one before the one beside";
    auto beside = f.build(gaugeScene(R"({"type": "Gauge", "bar": {"ref": "Glass"}})", true));
    // With no "look" in the data, the pointer must be the Lens on the Gauge's own object.
    EXPECT_EQ(beside[2]->get<Gauge>()->look, beside[2]->get<Lens>());
    // The second reference names the object that holds the Pair itself, and the array keeps the
    // order of the list: Glass first, Gauge second.
    auto pair = f.build(gaugeScene(R"({"type": "Pair", "lenses": [{"ref": "Glass"}, {"ref": "Gauge"}]})", true));
    EXPECT_EQ(pair[2]->get<Pair>()->lenses, (std::array<Lens*, 2>{pair[0]->get<Lens>(), pair[2]->get<Lens>()}));
}

TEST(Wiring, ANumberOutsideItsRangeIsADataError) {
    Fixture f;
    // Registering the template with size 5 raises no error; the range is checked when the
    // component's data is read, at instantiate.
    f.templates.add("fx/big", "fx/big.json",
                    Json::parse(R"({"name": "Big", "components": [{"type": "Spark", "size": 5}]})"));
    // Supplies the object tagged "Canvas", so the spark's reference can be resolved and the size
    // is the only thing wrong.
    f.build(sceneWithout(""));
    try {
        f.world.instantiate("fx/big");
        ADD_FAILURE() << "built";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.where(), "/components/0/size");
        EXPECT_NE(std::string(e.what()).find("out of range: expected 0 to 4"), std::string::npos) << e.what();
    }
}

}  // namespace
