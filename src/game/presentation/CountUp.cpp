/*
 * Computes the count-up from the text on screen: each step parses the shown number, averages it
 * with the target and writes it back, so the caller keeps nothing but the counter.
 */
#include "game/presentation/CountUp.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/render/UIText.h"

namespace game::count_up {

int64_t shownNumber(const std::string& text) {
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && *b == ' ') ++b;
    // std::from_chars accepts a minus sign but not a plus, so the plus is skipped by hand.
    if (b < e && *b == '+') ++b;
    int64_t v = 0;
    std::from_chars(b, e, v);
    return v;
}

std::string stepText(const std::string& shown, int64_t target, int counter) {
    if (counter == kSteps - 1) return std::to_string(target);
    // From 0 to 100 the steps show 50, 75, 87, 93 and then, at counter 4, 100.
    return std::to_string((shownNumber(shown) + target) / 2);
}

void step(engine::UIText& text, int64_t target, int counter) {
    text.setText(stepText(text.text, target, counter));
}

void step(engine::ObjectRef text, int64_t target, int counter) {
    engine::GameObject* o = text.get();
    if (auto* t = o ? o->get<engine::UIText>() : nullptr) step(*t, target, counter);
}

void step(std::initializer_list<Target> targets, int counter) {
    for (const Target& t : targets) step(t.text, t.value, counter);
}

}  // namespace game::count_up
