/*
 * Loads animation controllers from JSON and checks both outcomes: state and parameter lookups for
 * a good file, and an AssetError with file, path and message for a broken one. The in-memory cases
 * start from the document base() returns and replace one value in it. The folder cases write files
 * to a temporary directory and pass it to loadFolder, which names each controller after its
 * relative path. There, a file with "params" is a family: it yields no controller itself, but the
 * members naming it as their template do.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AnimTestSupport.h"
#include "engine/core/AssetError.h"

using namespace animtest;

namespace {

// A valid controller; each case below breaks one spot of it.
engine::Json base() {
    // Array positions matter, since the cases address values by JSON pointer: state 0 is "a", with
    // its trigger condition at when/0 and its int condition at when/1, and state 1 is "b", which
    // leaves by exit time alone. Reordering would make the pointers hit other values.
    return engine::Json::parse(R"({
      "parameters": {"go": "trigger", "on": "bool", "n": "int"},
      "defaultState": "a",
      "states": [
        {"name": "a", "length": 1, "loop": true,
         "sprites": {"fps": 10, "frames": ["x0", "x1"]},
         "events": [{"time": 0.5, "op": "Probe.Count", "arg": 3}],
         "transitions": [{"to": "b", "when": [{"trigger": "go"}, {"int": "n", "op": ">", "value": 1}]}]},
        {"name": "b", "length": 0.5, "transitions": [{"to": "a", "exitTime": 1}]}
      ],
      "anyState": [{"to": "a", "when": [{"bool": "on", "is": true}]}]
    })");
}

}  // namespace

TEST(AnimController, ValidFileLoads) {
    Fixture f;
    const engine::AnimController& c = f.controllers.add("ok", "ok.json", base(), f.registry);
    EXPECT_EQ(c.states().size(), 2u);
    EXPECT_EQ(c.states()[c.defaultState()].name, "a");
    // An unknown parameter name gives -1, not an error.
    EXPECT_EQ(c.paramIndex("missing"), -1);
}

TEST(AnimController, MalformedFilesNameTheFileAndThePath) {
    using engine::Json;
    struct Case {
        const char* pointer;  // JSON pointer of the value to replace ("" = whole file)
        Json value;
        const char* where;  // expected error path
        const char* says;   // part of the message
    } cases[] = {
        {"/states/0/events/0/op", "Probe.Nope", "/states/0/events/0/op", "unknown operation \"Probe.Nope\""},
        {"/states/0/events/0/arg", Json::array(), "/states/0/events/0/arg", "int, a float or a string"},
        {"/states/0/events/0/time", 2, "/states/0/events/0/time", "within the clip"},
        {"/states/0/transitions/0/to", "zzz", "/states/0/transitions/0/to", "no state named \"zzz\""},
        {"/states/0/transitions/0/when/0", Json{{"trigger", "gone"}},
         "/states/0/transitions/0/when/0/trigger", "no parameter named \"gone\""},
        {"/states/0/transitions/0/when/0", Json{{"trigger", "on"}}, "/states/0/transitions/0/when/0/trigger",
         "is not a trigger"},
        {"/states/0/transitions/0/when/1/op", "~", "/states/0/transitions/0/when/1/op", "unknown comparison"},
        {"/states/0/transitions/0/when", Json::array(), "/states/0/transitions/0",
         "a condition or an exit time"},
        {"/states/1/transitions/0/duration", 0.25, "/states/1/transitions/0/duration", "only 0"},
        {"/anyState/0/exitTime", 0.5, "/anyState/0/exitTime", "unknown field"},
        {"/states/1/length", 0, "/states/1/length", "above 0"},
        {"/states/1/name", "a", "/states/1/name", "duplicate state"},
        {"/states/0/sprites/fps", 0, "/states/0/sprites/fps", "above 0"},
        {"/states/0/tracks", Json{{"alpha", Json::array({Json{{"t", 0}, {"v", "x"}}})}},
         "/states/0/tracks/alpha/0/v", "expected a number"},
        {"/states/0/lenght", 1, "/states/0/lenght", "unknown field"},
        {"/parameters/go", "trig", "/parameters/go", "unknown parameter type"},
        {"/defaultState", "q", "/defaultState", "no state named"},
    };
    for (auto& c : cases) {
        Fixture f;
        Json j = base();
        // Writing through the pointer replaces a value that exists and adds a key that does not,
        // so "/states/0/lenght" becomes an extra misspelled field beside the intact "length".
        j[Json::json_pointer(c.pointer)] = c.value;
        try {
            f.controllers.add("bad", "anim/bad.json", j, f.registry);
            // Reached only if add() accepted the broken file; the failure is recorded without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.pointer;
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), "anim/bad.json") << c.pointer;
            EXPECT_EQ(e.where(), c.where) << c.pointer;
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.pointer << ": " << e.what();
        }
    }
}

TEST(AnimController, FolderLoadsByRelativeNameAndRejectsBrokenJson) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() /
                   ("anim_ctl_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The seed is 0 when tests are not shuffled, so the directory name can repeat between runs,
    // and files left by an aborted run would be loaded too.
    fs::remove_all(dir);
    fs::create_directories(dir / "enemy");
    // The temporary stream closes at the end of the statement, so the text is written out before
    // loadFolder reads it.
    std::ofstream(dir / "enemy" / "archer.json") << base().dump();
    Fixture f;
    f.controllers.loadFolder(dir.string(), f.registry);
    EXPECT_NE(f.controllers.find("enemy/archer"), nullptr);
    std::ofstream(dir / "zz.json") << "{ not json";
    EXPECT_THROW(f.controllers.loadFolder(dir.string(), f.registry), engine::AssetError);
    fs::remove_all(dir);
}

TEST(AnimController, AFamilyInTheFolderMakesOneControllerPerMember) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() /
                   ("anim_family_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Json family = base();
    // A null default marks a parameter that a member must give; "attack" and "loop" may be left
    // out.
    family["params"] = {{"unit", nullptr}, {"attack", "attack_"}, {"loop", true}};
    // A placeholder that is the whole string takes the parameter's own type, so the state gets the
    // boolean true, not the text "true".
    family["states"][0]["loop"] = "${loop}";
    family["states"][0]["sprites"]["frames"] = {"knight/u${unit}/idle_0", "knight/u${unit}/idle_1"};
    // Text around a placeholder is kept: the default "attack_" gives "attack_1", and "hit" gives
    // "hit1". The transition uses the same expression, so it still finds the renamed state.
    family["states"][1]["name"] = "${attack}1";
    family["states"][0]["transitions"][0]["to"] = "${attack}1";
    std::ofstream(dir / "knight.json") << family.dump();
    std::ofstream(dir / "knight_u2.json") << R"({"template": "knight", "with": {"unit": 2}})";
    std::ofstream(dir / "knight_u4.json") << R"({"template": "knight", "with": {"unit": 4, "attack": "hit"}})";
    Fixture f;
    std::vector<std::string> checked;
    // The callback sees a member's text after its parameters are filled in and is not called for
    // the family: two calls, unit 2 and then unit 4.
    f.controllers.loadFolder(dir.string(), f.registry,
                             [&](const engine::Json& text, const std::string&) {
                                 checked.push_back(text["states"][0]["sprites"]["frames"][0]);
                             });
    EXPECT_EQ(f.controllers.find("knight"), nullptr) << "a family is no controller";
    EXPECT_EQ(checked, (std::vector<std::string>{"knight/u2/idle_0", "knight/u4/idle_0"}));
    struct Row {
        const char* name;
        const char* attack;
        const char* frame;
    } rows[] = {{"knight_u2", "attack_1", "knight/u2/idle_1"}, {"knight_u4", "hit1", "knight/u4/idle_1"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto c = f.controllers.find(r.name);
        ASSERT_NE(c, nullptr);
        const int attack = c->stateIndex(r.attack);
        ASSERT_GE(attack, 0);
        // The target is kept as a state index, so the filled-in name must have been resolved after
        // the parameters were applied.
        EXPECT_EQ(c->states()[0].transitions[0].to, attack);
        EXPECT_EQ(c->states()[0].frames[1].sprite, r.frame);
    }

    struct Bad {
        const char* member;
        const char* where;
        const char* says;
    } bad[] = {
        {R"({"template": "knight", "with": {"unit": 1}, "speed": 2})", "/speed", "unknown key"},
        {R"({"template": "knigth", "with": {"unit": 1}})", "/template", "no family"},
        {R"({"template": "knight", "with": {"unit": 1, "loop": "yes"}})", "/states/0/loop", "(written out from"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.member);
        // Opening the stream truncates the file, so each pass has a single bad member beside the
        // valid u2 and u4.
        std::ofstream(dir / "knight_u9.json") << b.member;
        try {
            Fixture g;
            g.controllers.loadFolder(dir.string(), g.registry);
            ADD_FAILURE() << "loaded";
        } catch (const engine::AssetError& e) {
            // Even the third case, where "yes" lands in a state the family wrote, is reported
            // against the member's file; the place is the one in the written-out text.
            EXPECT_EQ(e.file(), (dir / "knight_u9.json").string());
            EXPECT_EQ(e.where(), b.where) << e.what();
            EXPECT_NE(e.message().find(b.says), std::string::npos) << e.what();
        }
    }
    fs::remove_all(dir);
}
