/*
 * Turns keys and gamepad input into one simulated finger that draws straight lines between grid
 * cells. The key and pad handlers put the finger down at once, but otherwise leave wishes behind:
 * targets in moves_, a pad direction, liftWhenDone_. step(), run once a frame, turns those into
 * motion and lifts the finger when the queue is empty and nothing holds it. Keys and pad share
 * this finger, so letting go of one first checks the other. moveFrom_ is set only while moves_ has
 * a front entry.
 */
#include "engine/input/GridTrace.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

int rowOf(int cell) { return cell / 3; }
int colOf(int cell) { return cell % 3; }

}  // namespace

GridTrace::~GridTrace() {
    if (renderer_ && overlayId_) renderer_->removeOverlay(overlayId_);
}

void GridTrace::attach(World& world, Input& input, Renderer* renderer) {
    input_ = &input;
    world.setService<GridTrace>(this);
    world.addSystem(Phase::Input, [this] { step(); });
    if (renderer) {
        renderer_ = renderer;
        overlayId_ = renderer->addOverlay(850, [this](Painter& p) { draw(p); });
    }
}

char GridTrace::keypadLabel(int cell) {
    static constexpr char kLabels[kCells] = {'7', '8', '9', '4', '5', '6', '1', '2', '3'};
    return cell >= 0 && cell < kCells ? kLabels[cell] : '?';
}

int GridTrace::cellOfKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_KP_7: case SDLK_q: return 0;
        case SDLK_KP_8: case SDLK_w: return 1;
        case SDLK_KP_9: case SDLK_e: return 2;
        case SDLK_KP_4: case SDLK_a: return 3;
        case SDLK_KP_5: case SDLK_s: return 4;
        case SDLK_KP_6: case SDLK_d: return 5;
        case SDLK_KP_1: case SDLK_z: return 6;
        case SDLK_KP_2: case SDLK_x: return 7;
        case SDLK_KP_3: case SDLK_c: return 8;
        default: return -1;
    }
}

void GridTrace::setGrid(CellPoint cells) {
    cells_ = std::move(cells);
}

void GridTrace::clearGrid() {
    // A finger still down gets its up first, so Input is not left with a held touch; lift() also
    // empties the queued moves.
    if (down_) lift();
    cells_ = nullptr;
    keysHeld_.fill(false);
    padHeld_ = false;
    padFollow_ = false;
    hint_ = Hint::None;
}

std::optional<Vec2> GridTrace::point(int cell) const {
    if (!cells_ || cell < 0 || cell >= kCells) return std::nullopt;
    return cells_(cell);
}

void GridTrace::send(int kind, Vec2 p) {
    if (feed_) {
        feed_(kind, p);
    } else if (input_) {
        if (kind == 0) input_->touchDown(kTouchId, p);
        else if (kind == 1) input_->touchMove(kTouchId, p);
        else input_->touchUp(kTouchId, p);
    }
}

void GridTrace::moveTo(int cell) {
    std::optional<Vec2> p = point(cell);
    if (!p) return;
    // A new target cancels a waiting lift, so a caller that wants the finger lifted afterwards
    // must set liftWhenDone_ after this call.
    liftWhenDone_ = false;
    if (!down_) {
        down_ = true;
        at_ = *p;
        atCell_ = cell;
        send(0, at_);
        return;
    }
    // Compares with the last queued target, not the cell under the finger: on cell 0 with 2
    // queued, asking for 2 adds nothing, while asking for 0 adds the way back.
    const int last = moves_.empty() ? atCell_ : moves_.back().cell;
    if (cell != last) moves_.push_back({cell});
}

void GridTrace::lift() {
    send(2, at_);
    down_ = false;
    liftWhenDone_ = false;
    idleFrames_ = 0;
    moves_.clear();
    moveFrom_.reset();
    atCell_ = -1;
}

void GridTrace::padDirection(int dx, int dy) {
    // An unchanged direction keeps its count, so a held push moves the cursor once. A change
    // restarts it: right, then right and down a frame later, gives one diagonal step.
    if (dx == padDx_ && dy == padDy_) return;
    padDx_ = dx;
    padDy_ = dy;
    padSettled_ = 0;
    padMoved_ = false;
}

void GridTrace::updatePadDirection() {
    // D-pad and stick add up: both to the right give 2, clamped to 1, and opposites cancel.
    // Positive dy is down, like the row numbers.
    const int dx = std::clamp((dpad_[3] ? 1 : 0) - (dpad_[2] ? 1 : 0) + stickX_, -1, 1);
    const int dy = std::clamp((dpad_[1] ? 1 : 0) - (dpad_[0] ? 1 : 0) + stickY_, -1, 1);
    padDirection(dx, dy);
}

void GridTrace::step() {
    if ((padDx_ || padDy_) && !padMoved_ && ++padSettled_ >= kPadSettleFrames) {
        padMoved_ = true;
        padMove(padDx_, padDy_);
    }
    if (padFollow_) {
        // Any push restarts the rest count, so the finger goes straight to where the cursor
        // settles instead of retracing its path.
        padRest_ = padDx_ || padDy_ ? 0 : padRest_ + 1;
        if (padRest_ >= kPadRestFrames) {
            padFollow_ = false;
            moveTo(cursor_);
        }
    }
    if (!down_) return;
    if (!moveFrom_ && !moves_.empty()) {
        const int from = atCell_, to = moves_.front().cell;
        // The length is the larger of the row and column distances: 0 to 8 is max(2, 2) = 2 cells,
        // so 8 frames, and 0 to 5 is max(1, 2) = 2, also 8. The floor of 1 below keeps the divisor
        // from being zero.
        const int cells = from < 0 ? 1 : std::max(std::abs(rowOf(to) - rowOf(from)), std::abs(colOf(to) - colOf(from)));
        moveFrom_ = at_;
        moveFrame_ = 0;
        moveFrames_ = kFramesPerCell * std::max(cells, 1);
    }
    if (moveFrom_) {
        // Asked for again on each frame, so the line still ends on the cell if the grid shifts on
        // the screen meanwhile.
        std::optional<Vec2> target = point(moves_.front().cell);
        if (!target) {  // the grid is gone from the screen: the finger stays where it is
            moves_.clear();
            moveFrom_.reset();
        } else {
            ++moveFrame_;
            const float t = static_cast<float>(moveFrame_) / static_cast<float>(moveFrames_);
            at_ = *moveFrom_ + (*target - *moveFrom_) * t;
            send(1, at_);
            if (moveFrame_ >= moveFrames_) {
                at_ = *target;
                atCell_ = moves_.front().cell;
                moves_.pop_front();
                moveFrom_.reset();
            }
        }
        // Leaves idleFrames_ alone, so the value endKey() sets lasts until the moves are done.
        return;
    }
    if (!liftWhenDone_) {
        idleFrames_ = 0;
        return;
    }
    if (++idleFrames_ >= kLiftFrames) lift();
}

void GridTrace::cellKey(int cell, bool down) {
    if (!hasGrid() || cell < 0 || cell >= kCells) return;
    hint_ = Hint::Keys;
    keysHeld_[static_cast<size_t>(cell)] = down;
    if (down) {
        moveTo(cell);
        return;
    }
    // The lift is armed once no other key and no held pad button needs the finger; copying down_
    // arms nothing when no finger is down.
    if (std::none_of(keysHeld_.begin(), keysHeld_.end(), [](bool k) { return k; }) && !padHeld_)
        liftWhenDone_ = down_;
}

void GridTrace::endKey() {
    if (!hasGrid()) return;
    keysHeld_.fill(false);
    // The pending pad move is queued before liftWhenDone_ is set, because moveTo() clears that
    // flag.
    if (padFollow_) moveTo(cursor_);
    padFollow_ = false;
    padHeld_ = false;
    liftWhenDone_ = down_;
    idleFrames_ = kLiftFrames;  // Enter lifts as soon as the moves are done
}

void GridTrace::padMove(int dx, int dy) {
    if (!hasGrid()) return;
    hint_ = Hint::Pad;
    // Each axis is clamped on its own, so a diagonal push at an edge slides along it: from cell 5,
    // right and down gives row 2, column 2, cell 8.
    const int row = std::clamp(rowOf(cursor_) + dy, 0, 2), col = std::clamp(colOf(cursor_) + dx, 0, 2);
    const int next = row * 3 + col;
    if (next == cursor_) return;
    cursor_ = next;
    if (padHeld_) {
        padFollow_ = true;
        padRest_ = 0;
    }
}

void GridTrace::padTrace(bool down) {
    if (!hasGrid()) return;
    hint_ = Hint::Pad;
    padHeld_ = down;
    // Letting go while a follow is pending still queues the cursor's cell, and the lift then waits
    // for that move.
    if (down || padFollow_) {
        padFollow_ = false;
        moveTo(cursor_);
        if (down) return;
    }
    if (std::none_of(keysHeld_.begin(), keysHeld_.end(), [](bool k) { return k; })) liftWhenDone_ = down_;
}

void GridTrace::handleSdlEvent(const SDL_Event& e) {
    if (!hasGrid()) return;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            const SDL_Keycode k = e.key.keysym.sym;
            if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && e.type == SDL_KEYDOWN) {
                endKey();
                return;
            }
            cellKey(cellOfKey(k), e.type == SDL_KEYDOWN);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A: padTrace(down); return;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: dpad_[0] = down; break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: dpad_[1] = down; break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: dpad_[2] = down; break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: dpad_[3] = down; break;
                default: return;
            }
            updatePadDirection();
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            int* dir = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX   ? &stickX_
                       : e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ? &stickY_
                                                                   : nullptr;
            if (!dir) return;
            const int v = e.caxis.value;
            // Between the two thresholds the old direction stays, so a stick resting near one does
            // not flicker: after 17000, 12000 still counts as held and 8000 does not.
            if (v >= kStickHold) *dir = 1;
            else if (v <= -kStickHold) *dir = -1;
            else if (std::abs(v) < kStickRelease) *dir = 0;
            updatePadDirection();
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                keysHeld_.fill(false);
                padHeld_ = false;
                padFollow_ = false;
                down_ = false;  // Input cancels its touches, ours included
                // Both are emptied together, since step() reads the front target whenever
                // moveFrom_ is set.
                moves_.clear();
                moveFrom_.reset();
            }
            return;
        default:
            return;
    }
}

void GridTrace::draw(Painter& painter) const {
    if (!hasGrid() || hint_ == Hint::None) return;
    const Color white{1, 1, 1, 1}, ink{0.16f, 0.1f, 0.05f, 1};
    for (int cell = 0; cell < kCells; ++cell) {
        std::optional<Vec2> p = point(cell);
        if (!p) continue;
        if (hint_ == Hint::Keys) {
            // The key's cap at the cell's lower right, clear of the cell's own middle where the line runs.
            Rect cap{p->x + 18, p->y - 50, 34, 34};
            painter.drawSprite("ui/key_cap", cap, white);
            painter.drawText(std::string(1, keypadLabel(cell)), {cap.x + cap.w / 2, cap.y + cap.h / 2 + 2}, 20, ink, 0);
        } else if (cell == cursor_) {
            painter.drawSprite(padHeld_ ? "ui/pad_cursor_held" : "ui/pad_cursor", {p->x - 56, p->y - 56, 112, 112}, white);
        }
    }
}

}  // namespace engine
