/*
 * Resolves the declared references of a component against a world, and can tell beforehand which
 * required ones the world cannot supply. Both walk the specs in order: wireComponent finds, stores
 * and throws at the first gap, while missingIn only collects descriptions. The other functions do
 * the lookups and build readable names and paths for messages.
 */
#include "engine/core/Wiring.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/AssetError.h"
#include "engine/core/Component.h"

namespace engine {

std::string typeLabel(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so std::free has to release it; when it
    // fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && out ? out.get() : mangled;
    // "game::PlayerAccount" reads as "PlayerAccount": the namespaces say nothing to a data author.
    if (size_t at = name.rfind("::"); at != std::string::npos) name = name.substr(at + 2);
    return name;
}

GameObject* wiredTagged(World& world, std::string_view tag) {
    for (GameObject* o : world.objects())
        if (!o->destroyed() && o->tag() == tag) return o;
    return nullptr;
}

GameObject* wiredNamed(World& world, std::string_view name) {
    for (GameObject* o : world.objects())
        if (!o->destroyed() && o->name() == name) return o;
    return nullptr;
}

std::string objectPath(const GameObject& o) {
    std::string path = o.name();
    for (const Transform* p = o.transform().parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
    return path;
}

void wireComponent(World& world, Component& c, const std::vector<WireSpec>& specs, const std::string& file,
                   const std::string& where) {
    // Marks the component as handled, so World::createdHooks does not wire it again.
    c.wired_ = true;
    for (const WireSpec& s : specs) {
        void* found = s.findBeside ? s.findBeside(c) : s.find(world);
        if (!found && s.need == Need::Required) {
            std::string who = c.attached() ? "\"" + objectPath(c.gameObject()) + "\" (" + std::string(c.typeName()) + ")"
                                           : std::string(c.typeName());
            throw AssetError(file, where, who + " needs " + s.what + ", and there is none");
        }
        // Also runs for an optional reference that was not found, and then stores null.
        s.store(c, found);
    }
}

std::string missingIn(World& world, const std::vector<WireSpec>& specs) {
    std::string missing;
    for (const WireSpec& s : specs)
        if (s.need == Need::Required && !s.findBeside && !s.find(world)) missing += (missing.empty() ? "" : ", ") + s.what;
    return missing;
}

}  // namespace engine
