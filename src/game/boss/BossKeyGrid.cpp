/*
 * Gives GridTrace a function that turns a cell number into a screen point, and withdraws it when
 * the component is destroyed. Each call works from the duel's state and the cube's position at
 * that moment, so nothing here needs updating when either changes.
 */
#include "game/boss/BossKeyGrid.h"

#include "engine/core/GameObject.h"
#include "engine/input/GridTrace.h"
#include "engine/render/Camera.h"
#include "game/boss/BossScript.h"

namespace game {

const engine::FieldTable<BossKeyGrid>& BossKeyGrid::fieldTable() {
    static const auto t = engine::FieldTable<BossKeyGrid>()
                              .tagged("cube0", &BossKeyGrid::cube0_)
                              .tagged("cube1", &BossKeyGrid::cube1_)
                              .tagged("cube2", &BossKeyGrid::cube2_)
                              .tagged("cube3", &BossKeyGrid::cube3_)
                              .tagged("cube4", &BossKeyGrid::cube4_)
                              .tagged("cube5", &BossKeyGrid::cube5_)
                              .tagged("cube6", &BossKeyGrid::cube6_)
                              .tagged("cube7", &BossKeyGrid::cube7_)
                              .tagged("cube8", &BossKeyGrid::cube8_)
                              .tagged("MainCamera", &BossKeyGrid::camera_)
                              .component(&BossKeyGrid::boss_)
                              .service(&BossKeyGrid::trace_);
    return t;
}

void BossKeyGrid::sceneStart() {
    trace_->setGrid([this](int cell) { return cellPoint(cell); });
}

// The function given in sceneStart captures this, so it must not outlive the component.
void BossKeyGrid::destroyed() {
    trace_->clearGrid();
}

std::optional<engine::Vec2> BossKeyGrid::cellPoint(int cell) const {
    // Patterning values other than 0 and 1 give no point for any cell.
    const bool reading = boss_->duel.Patterning == 0 || boss_->duel.Patterning == 1;
    if (!reading || boss_->menuOpen()) return std::nullopt;
    // The order of this array is the cell numbering: cell 4 is cube4_. The bound of 9 below must
    // match its length, as the index is not checked again.
    const engine::ObjectRef* cubes[] = {&cube0_, &cube1_, &cube2_, &cube3_, &cube4_,
                                        &cube5_, &cube6_, &cube7_, &cube8_};
    if (cell < 0 || cell >= 9) return std::nullopt;
    return camera_->worldToScreen(cubes[cell]->get()->transform().position());
}

}  // namespace game
