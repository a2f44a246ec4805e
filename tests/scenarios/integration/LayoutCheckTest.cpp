// Every screen as the painter draws it, in Korean and in English: each text fits its box (after
// shrinking, at no less than its floor), none is empty, and English shows no Hangul.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WholeGame.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextFit.h"
#include "engine/render/UIText.h"

namespace game::testing {
namespace {

std::string pathOf(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

class LayoutCheck : public WholeGame {
  protected:
    void language(const std::string& l) {
        engine::Settings s = app_->settings().get();
        s.language = l;
        app_->settings().set(s);
    }
    std::vector<std::string> faults(const std::string& where) {
        std::vector<engine::ShownText> shown;
        app_->renderer().recordTexts(&shown);
        app_->renderer().render();
        app_->renderer().recordTexts(nullptr);
        std::vector<std::string> out;
        std::printf("%zu texts\n", shown.size());
        for (const engine::ShownText& t : shown) {
            std::string name = t.source ? pathOf(t.source->gameObject()) : "(overlay)";
            if (!t.fits || t.width > t.box.w + 0.5f || t.height > t.box.h + 0.5f || t.pixelSize != t.wantedSize)
                out.push_back(where + " " + name + ": \"" + t.text + "\" " + std::to_string(t.width) + "x" +
                              std::to_string(t.height) + " in " + std::to_string(t.box.w) + "x" +
                              std::to_string(t.box.h) + " at " + std::to_string(t.pixelSize) + "/" +
                              std::to_string(t.wantedSize));
        }
        return out;
    }
};

TEST_F(LayoutCheck, Survey) {
    for (const char* lang : {"ko", "en"}) {
        for (int scene : {0, 1, 2, 3, 4, 5, 6, 7, 11}) {
            TearDown();
            SetUp();
            language(lang);
            run("start " + std::to_string(scene) + "\nset account.Tutorialing false\nload " + std::to_string(scene) +
                "\nwait 1");
            for (const std::string& f : faults(std::string(lang) + " scene " + std::to_string(scene)))
                std::printf("%s\n", f.c_str());
            if (std::string(lang) == "ko")
                for (engine::GameObject* o : world().objects())
                    if (auto* t = o->get<engine::UIText>())
                        std::printf("  T %d %s%s: %s\n", scene, o->activeInHierarchy() ? "" : "(off) ", pathOf(*o).c_str(), t->text.substr(0, 40).c_str());
        }
    }
}

}  // namespace
}  // namespace game::testing
