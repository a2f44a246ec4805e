/*
 * Names what a reference or pointer leads to, defined here because the header only
 * forward-declares these classes; null yields kNone.
 */
#include "engine/core/FieldTable.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine::fieldtext {

std::string text(ObjectRef ref) {
    GameObject* o = ref.get();
    return o ? o->name() : kNone;
}

std::string text(const Template* t) {
    return t ? t->name() : kNone;
}

std::string text(const Component* c) {
    return c ? c->gameObject().name() : kNone;
}

}  // namespace engine::fieldtext
