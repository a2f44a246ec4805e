// Families: one object or controller written once with parameters, written out where it is placed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CoreTestSupport.h"
#include "engine/core/AssetError.h"

using coretest::Fixture;
using engine::Json;

namespace {

// A panel family: a whole-value parameter, parameters spliced into text, a default, a child.
const char* const kPanel = R"({
  "params": {"unit": null, "at": null, "caption": "locked"},
  "name": "Panel",
  "position": "${at}",
  "components": [{"type": "Recorder", "label": "panel ${unit}: ${caption}"}],
  "children": [{"name": "Icon", "components": [{"type": "Recorder", "label": "icon_u${unit}"}]}]})";

// One writing-out: `use` is the JSON that places a family, `out` the JSON expected in its place.
// Both are parsed before they are compared, so their line breaks and indentation do not count.
struct Case {
    const char* what;
    const char* use;
    const char* out;
};

TEST(Families, AreWrittenOutWhereTheyArePlaced) {
    const Case cases[] = {
        {"parameters fill whole values and text; a default stands in",
         R"({"template": "panel", "with": {"unit": 3, "at": [1, 2]}})",
         R"({"name": "Panel", "position": [1, 2],
             "components": [{"type": "Recorder", "label": "panel 3: locked"}],
             "children": [{"name": "Icon", "components": [{"type": "Recorder", "label": "icon_u3"}]}]})"},
        {"the placing object's keys go on top, its components and children after the family's",
         R"({"template": "panel", "with": {"unit": 1, "at": [0, 0], "caption": "800"}, "name": "Unit1",
             "components": [{"type": "Recorder"}], "children": [{"name": "Lock"}]})",
         R"({"name": "Unit1", "position": [0, 0],
             "components": [{"type": "Recorder", "label": "panel 1: 800"}, {"type": "Recorder"}],
             "children": [{"name": "Icon", "components": [{"type": "Recorder", "label": "icon_u1"}]},
                          {"name": "Lock"}]})"},
        {"a family placing a family hands its parameters on",
         R"({"template": "priced", "with": {"unit": 4}})",
         R"({"name": "Panel", "position": [4, 0],
             "components": [{"type": "Recorder", "label": "panel 4: 500"}],
             "children": [{"name": "Icon", "components": [{"type": "Recorder", "label": "icon_u4"}]},
                          {"name": "Price"}]})"},
        {"families inside children and scenes are written out too; plain templates stay placed",
         R"({"objects": [{"name": "Shop", "children": [{"template": "priced", "with": {"unit": 0}}]},
                         {"template": "plain", "name": "P"}]})",
         R"({"objects": [{"name": "Shop", "children": [{"name": "Panel", "position": [0, 0],
             "components": [{"type": "Recorder", "label": "panel 0: 500"}],
             "children": [{"name": "Icon", "components": [{"type": "Recorder", "label": "icon_u0"}]},
                          {"name": "Price"}]}]},
             {"template": "plain", "name": "P"}]})"},
    };
    // The templates are registered once and shared, because the cases differ only in the JSON that
    // places them.
    Fixture fx;
    fx.templates.add("panel", "panel.json", Json::parse(kPanel));
    // A family that is itself made from a family. With unit 4 it hands "panel" the unit 4, the
    // position [4, 0] and the caption "500", which gives the label "panel 4: 500"; its own child
    // "Price" then follows the panel's "Icon". The placeholder inside the array is a whole value
    // too, so the 4 stays a number.
    fx.templates.add("priced", "priced.json", Json::parse(R"({"params": {"unit": null},
        "template": "panel", "with": {"unit": "${unit}", "at": ["${unit}", 0], "caption": "500"},
        "children": [{"name": "Price"}]})"));
    // Without "params" this is an ordinary template, so the object placing it keeps its "template"
    // key in the result.
    fx.templates.add("plain", "plain.json", Json::parse(R"({"name": "plain"})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fx.templates.writtenOut(Json::parse(c.use), "scene.json"), Json::parse(c.out));
    }
}

// A family's references are paths of the file that places it, so a panel can point at the scene's script.
TEST(Families, BuildAsIfTheirTextStoodInTheScene) {
    // Exists only to hold one reference, so the test can see which object the path in the family's
    // text led to.
    struct Holder : engine::Component {
        engine::ObjectRef target;
        std::string_view typeName() const override { return "Holder"; }
    };
    Fixture fx;
    fx.registry.component<Holder>("Holder", [](Holder& h, engine::Fields& f) { f.ref("target", h.target); });
    // "Script" is not part of the button; the path can only lead somewhere once the text stands in
    // the scene. The same writing-out turns the name into "Button2" for n = 2.
    fx.templates.add("button", "button.json", Json::parse(R"({"params": {"n": null},
        "name": "Button${n}", "components": [{"type": "Holder", "target": {"ref": "Script"}}]})"));
    const Json scene = Json::parse(R"({"objects": [{"name": "Script"},
        {"template": "button", "with": {"n": 2}, "position": [5, 0]}]})");
    auto roots = engine::ObjectBuilder::buildScene(fx.world, fx.registry, fx.templates, scene, "scene.json");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]->name(), "Button2");
    // The position comes from the placing object; the family has none.
    EXPECT_FLOAT_EQ(roots[1]->transform().localPosition().x, 5);
    // A fatal check, since the next line dereferences the component.
    ASSERT_NE(roots[1]->get<Holder>(), nullptr);
    EXPECT_EQ(roots[1]->get<Holder>()->target.get(), roots[0]);
}

TEST(Families, BadUsesNameTheFileAndThePlace) {
    // `file` and `where` depend on whose text is at fault. A wrong "with" or "template" is
    // reported in scene.json at the placing object, a faulty placeholder or "params" in f.json at
    // its place in the family. Content that fails only when built, such as the key "lable", is
    // reported at its place in the scene, and the message adds the family's file.
    struct Bad {
        const char* what;
        const char* family;
        const char* use;
        const char* file;
        const char* where;
        const char* says;
    };
    const Bad cases[] = {
        {"an unknown parameter", kPanel, R"({"template": "f", "with": {"unit": 1, "at": [0, 0], "colour": 2}})",
         "scene.json", "/objects/0/with/colour", "has no parameter \"colour\""},
        {"a missing parameter", kPanel, R"({"template": "f", "with": {"at": [0, 0]}})", "scene.json",
         "/objects/0/with", "missing the parameter \"unit\""},
        {"no \"with\" for a family without defaults", kPanel, R"({"template": "f"})", "scene.json", "/objects/0",
         "missing the parameter"},
        {"an array spliced into text", kPanel, R"({"template": "f", "with": {"unit": [1], "at": [0, 0]}})",
         "scene.json", "/objects/0/with/unit", "only stand for a whole value"},
        {"a placeholder that names no parameter", R"({"params": {}, "name": "${nme}"})", R"({"template": "f"})",
         "f.json", "/name", "\"${nme}\" names no parameter"},
        {"a placeholder left open", R"({"params": {}, "name": "a${b"})", R"({"template": "f"})", "f.json",
         "/name", "without its \"}\""},
        {"\"params\" that is not an object", R"({"params": ["unit"], "name": "a"})", R"({"template": "f"})",
         "f.json", "/params", "expected"},
        {"\"with\" on a template without parameters", R"({"name": "a"})", R"({"template": "f", "with": {}})",
         "scene.json", "/objects/0/with", "has none"},
        {"a family that places itself", R"({"params": {}, "template": "f"})", R"({"template": "f"})",
         "scene.json", "/objects/0/template", "places itself"},
        {"bad content is found in the written-out text and says where it came from",
         R"({"params": {}, "name": "a", "components": [{"type": "Recorder", "lable": "x"}]})",
         R"({"template": "f"})", "scene.json", "/objects/0/components/0/lable", "(written out from f.json)"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case, so that every family can be registered under the same name
        // "f".
        Fixture fx;
        fx.templates.add("f", "f.json", Json::parse(c.family));
        // The inner braces make an array of one object, which is why the places in the scene begin
        // with "/objects/0".
        const Json scene = {{"objects", {Json::parse(c.use)}}};
        try {
            engine::ObjectBuilder::buildScene(fx.world, fx.registry, fx.templates, scene, "scene.json");
            ADD_FAILURE() << "loaded";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), c.file) << e.what();
            EXPECT_EQ(e.where(), c.where) << e.what();
            EXPECT_NE(e.message().find(c.says), std::string::npos) << e.what();
        }
    }
}

// Covers both ways to a run-time creation: instantiating a family by name, and a component field
// that would keep one for later.
TEST(Families, AreNeverCreatedAtRunTime) {
    struct Maker : engine::Component {
        // Filled by the field reader registered below, which looks up the template named under
        // "makes".
        const engine::Template* made = nullptr;
        std::string_view typeName() const override { return "Maker"; }
    };
    Fixture fx;
    fx.registry.component<Maker>("Maker", [](Maker& m, engine::Fields& f) { f.tmpl("makes", m.made); });
    // The one parameter has a default, so no value is missing here: the refusal is about being a
    // family, not about an unfilled parameter.
    fx.templates.add("f", "f.json", Json::parse(R"({"params": {"unit": 0}, "name": "a${unit}"})"));
    fx.templates.add("maker", "maker.json",
                     Json::parse(R"({"name": "m", "components": [{"type": "Maker", "makes": "f"}]})"));
    EXPECT_THROW(fx.world.instantiate("f"), engine::AssetError);
    try {
        fx.world.instantiate("maker");
        ADD_FAILURE() << "a field accepted a family";
    } catch (const engine::AssetError& e) {
        // The place is counted from the template's own root, so it has no "/objects" part as it
        // would in a scene. The error comes while "maker" is being built, when its field is read.
        EXPECT_EQ(e.where(), "/components/0/makes");
        EXPECT_NE(e.message().find("is a family"), std::string::npos) << e.what();
    }
}

// A template loaded from a folder that places a family is kept written out: what is read is what is built.
TEST(Families, AMemberTemplateFromAFolderHoldsItsWrittenOutText) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() /
                         ("families_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Clears what an earlier run may have left, as every file below this directory is loaded.
    fs::remove_all(dir);
    fs::create_directories(dir / "knight");
    std::ofstream(dir / "knight" / "Knight.json") << R"({"params": {"unit": null}, "name": "K", "position": [1, 0],
        "components": [{"type": "Recorder", "label": "u${unit}"}]})";
    // Its name becomes "knight/u3", the path below the loaded folder without the extension. The
    // family it places is named in the same way.
    std::ofstream(dir / "knight" / "u3.json") << R"({"template": "knight/Knight", "with": {"unit": 3}})";
    Fixture fx;
    fx.templates.loadFolder(dir.string());
    const engine::Template* member = fx.templates.find("knight/u3");
    ASSERT_NE(member, nullptr);
    // The kept root has no "template", "with" or "params" left: unit 3 has become the label "u3",
    // and name and position come from the family.
    EXPECT_EQ(member->root(), Json::parse(R"({"name": "K", "position": [1, 0],
        "components": [{"type": "Recorder", "label": "u3"}]})"));
    // The member can be created at run time although its family cannot, because its parameters are
    // already filled in.
    EXPECT_EQ(fx.world.instantiate("knight/u3").name(), "K");
    // The misspelled "unti" must stop the load itself; nothing is instantiated from this member.
    std::ofstream(dir / "knight" / "u4.json") << R"({"template": "knight/Knight", "with": {"unti": 4}})";
    // A separate fixture, because the first one already holds the templates of this folder.
    Fixture bad;
    EXPECT_THROW(bad.templates.loadFolder(dir.string()), engine::AssetError) << "a bad member stops the load";
    fs::remove_all(dir);
}

}  // namespace
