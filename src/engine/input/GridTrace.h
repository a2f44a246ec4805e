#pragma once
// Keys and a gamepad tracing on a 3 x 3 grid as a finger does, for players without a mouse. The grid's
// owner tells where each cell shows on the screen; every input becomes the touch a finger would make:
//
// Keys: the numeric keypad's 1-9 (7 8 9 the top row, as the keypad lies) or Q W E / A S D / Z X C. The
// first key puts the finger down on its cell; each further key moves it in a straight line to that cell
// over a few frames (so it passes over every cell in between, as a finger does); the finger lifts when
// every key has been up for kLiftFrames (a tap of the next key may follow the last one's release) and
// the moves are done, or at Enter.
// Gamepad: the d-pad or the left stick moves a cursor from cell to cell, diagonals too (two d-pad
// directions, or the stick, held together for kPadSettleFrames); holding A puts the finger down
// on the cursor's cell; while A is held the finger moves straight to the cursor once the cursor has
// rested kPadRestFrames (so two quick pushes reach a cell a knight's move away in one straight line,
// as a finger does), or at once when A is let go, which then lifts it.
//
// The touches go through Input like any other, so everything that reads touches (and every gate) sees
// nothing new. While no grid is set, every input here is ignored.

#include <SDL2/SDL_events.h>

#include <array>
#include <deque>
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class World;
class Input;
class Renderer;
class Painter;

class GridTrace {
  public:
    static constexpr int kCells = 9;
    static constexpr int kTouchId = 200;      // clear of the mouse, the fingers and the desktop buttons
    static constexpr int kFramesPerCell = 4;  // a straight move takes this many frames per cell of length
    static constexpr int kPadSettleFrames = 3;  // a direction held this long moves the cursor once
    static constexpr int kPadRestFrames = 15;   // a quarter second still: the held finger follows the cursor
    static constexpr int kLiftFrames = 8;     // about 0.13 s with no key held before the finger lifts
    static constexpr int kStickHold = 16000, kStickRelease = 9000;

    // Where cell 0..8 (row by row from the top left) shows now, in screen points; empty: not shown.
    using CellPoint = std::function<std::optional<Vec2>(int cell)>;
    // The touch events made: kind 0 down, 1 move, 2 up, at a screen point.
    using Feed = std::function<void(int kind, Vec2 screen)>;

    GridTrace() = default;
    GridTrace(const GridTrace&) = delete;
    GridTrace& operator=(const GridTrace&) = delete;
    ~GridTrace();

    // Feeds Input and steps once per frame; draws its hints on the renderer when there is one.
    void attach(World& world, Input& input, Renderer* renderer);
    // For tests: where the touches go instead of Input.
    void setFeed(Feed feed) { feed_ = std::move(feed); }

    void setGrid(CellPoint cells);
    // Lifts a finger that is down and forgets the grid (the owner leaves).
    void clearGrid();
    bool hasGrid() const { return static_cast<bool>(cells_); }
    // The grid is set and shows now: its keys trace.
    bool reading() const { return hasGrid() && point(4).has_value(); }

    void handleSdlEvent(const SDL_Event& e);
    // The inputs themselves (the SDL handler calls these).
    void cellKey(int cell, bool down);
    void endKey();
    void padMove(int dx, int dy);
    void padTrace(bool down);
    // The direction the d-pad and the stick hold now; the cursor moves once it has settled.
    void padDirection(int dx, int dy);

    // One frame: the next point of a straight move, and the lift once nothing holds the finger.
    void step();

    bool fingerDown() const { return down_; }
    int cursor() const { return cursor_; }
    // Which hints show: the keys' labels (after a key), the pad's cursor (after the pad), or neither.
    enum class Hint { None, Keys, Pad };
    Hint hint() const { return hint_; }
    // The key that traces `cell` on the keypad ("7" for the top-left cell).
    static char keypadLabel(int cell);
    // The cell a key traces, -1 for other keys.
    static int cellOfKey(SDL_Keycode key);

    void draw(Painter& painter) const;

  private:
    std::optional<Vec2> point(int cell) const;
    void moveTo(int cell);
    void lift();
    void send(int kind, Vec2 p);
    void updatePadDirection();

    CellPoint cells_;
    Feed feed_;
    Input* input_ = nullptr;
    Renderer* renderer_ = nullptr;
    int overlayId_ = 0;
    bool down_ = false;
    bool liftWhenDone_ = false;
    int idleFrames_ = 0;  // frames since nothing holds the finger
    Vec2 at_{};
    int atCell_ = -1;
    struct Move {
        int cell;
    };
    std::deque<Move> moves_;
    std::optional<Vec2> moveFrom_;
    int moveFrame_ = 0, moveFrames_ = 0;
    std::array<bool, kCells> keysHeld_{};
    int cursor_ = 4;
    bool padHeld_ = false;
    int stickX_ = 0, stickY_ = 0;  // the stick's direction (-1, 0, 1) on each axis
    bool dpad_[4] = {};            // up, down, left, right held
    int padDx_ = 0, padDy_ = 0;    // the direction the pad holds now
    int padSettled_ = 0;           // frames it has been held unchanged
    bool padMoved_ = false;        // the cursor has moved for this push
    bool padFollow_ = false;       // the held finger has yet to follow the cursor
    int padRest_ = 0;              // frames the cursor has rested with nothing pushed
    Hint hint_ = Hint::None;
};

}  // namespace engine
