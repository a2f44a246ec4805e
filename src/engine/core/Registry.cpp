/*
 * Resolves the names that data files use. Factories, wiring and operations are looked up by
 * string, and an unknown name gives null or an empty result instead of an exception. An operation
 * enters through addOp() under "Type.Name", bind() copies it together with an argument, and
 * invoke() finds the component to run it on at call time.
 */
#include "engine/core/Registry.h"

#include "engine/core/Math.h"

#include "engine/core/GameObject.h"
#include "engine/core/Wiring.h"

namespace engine {

Registry::Registry() {
    for (const char* t : {"Untagged", "MainCamera"}) tags_.insert(t);
    layers_.insert("default");
}

const Registry::Factory* Registry::factory(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
}

const std::vector<WireSpec>* Registry::wiringOf(const std::string& name) const {
    auto it = wiring_.find(name);
    return it == wiring_.end() ? nullptr : it->second.specs;
}

void Registry::wireAtRunTime(World& world, Component& c) const {
    auto it = wiring_.find(c.typeName());
    // isA compares the object's class, not its name: a component that merely borrows a registered
    // type name stays unwired, because the specs were declared for another class.
    if (it == wiring_.end() || !it->second.isA(c)) return;
    wireComponent(world, c, *it->second.specs, "(created by code)", c.attached() ? c.gameObject().name() : "");
}

void Registry::addOp(const std::string& type, const std::string& name, OpInvoker fn) {
    ops_[type + "." + name] = {type, std::move(fn)};
}

BoundOp Registry::bind(const std::string& qualified, OpArg arg) const {
    auto it = ops_.find(qualified);
    if (it == ops_.end()) return {};
    BoundOp b;
    b.name = qualified;
    b.type = it->second.first;
    b.invoke = it->second.second;
    b.arg = std::move(arg);
    return b;
}

std::string Registry::argError(const std::string& qualified, const OpArg& arg) const {
    auto it = argRanges_.find(qualified);
    if (it == argRanges_.end()) return "";
    const auto [min, max] = it->second;
    const bool number = std::holds_alternative<int>(arg) || std::holds_alternative<float>(arg);
    // Text counts as v = 0 here, which may lie inside the range, so the test below also needs
    // `number`. With a range of 0 to 49, the int 49 passes, while 50 and the text "7" both give
    // the message.
    const double v = std::holds_alternative<int>(arg) ? std::get<int>(arg) : asFloat(arg);
    if (number && v >= min && v <= max) return "";
    return "out of range: expected " + std::to_string(min) + " to " + std::to_string(max);
}

int Registry::asInt(const OpArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return truncToInt(*f);
    return 0;
}

float Registry::asFloat(const OpArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0;
}

std::string Registry::asString(const OpArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    // A number bound to a text operation passes as its text ({"arg": 10} -> "10").
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&a)) return floatText(*f);
    return {};
}

bool invoke(const BoundOp& op, GameObject& defaultTarget) {
    if (!op.invoke) return false;
    // A binding that names its target never falls back to the caller once that target is gone.
    GameObject* target = op.target.id().valid() ? op.target.get() : &defaultTarget;
    if (!target || target->destroyed()) return false;
    // Looked up on each call, so a binding made before the component was attached still works, and
    // one whose component is gone returns false.
    Component* c = target->getByTypeName(op.type);
    if (!c) return false;
    op.invoke(*c, op.arg);
    return true;
}

}  // namespace engine
