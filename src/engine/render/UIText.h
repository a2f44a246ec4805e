#pragma once
// Text of a UI element, laid out in its UIRect. Colour tags (see RichText.h) are honoured when
// richText is on; "\n" breaks lines; lines wider than the rect wrap at spaces when `wrap` is on.
// Rendered text is cached by the renderer, so text that does not change costs no re-rendering.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/text/Composed.h"

namespace engine {

class UIText : public Drawable {
  public:
    UIText() : Drawable(Kind::Text) {}
    std::string_view typeName() const override { return "UIText"; }

    enum class Align { Left = -1, Center = 0, Right = 1 };
    enum class VAlign { Bottom = -1, Middle = 0, Top = 1 };

    std::string text;   // UTF-8
    int fontSize = 32;  // canvas pixels
    Color color;        // tag colours are multiplied by this alpha; clamped when drawn
    Align align = Align::Center;
    VAlign valign = VAlign::Middle;
    bool bold = false;
    bool richText = true;
    bool wrap = false;

    void setText(std::string t) {
        text = std::move(t);
        pieces_.reset();
    }
    // A text built from pieces: `text` is their Korean result, and the painter shows the pieces'
    // translations put together (see Composed.h).
    void compose(Composed pieces) {
        text = pieces.text();
        composedText_ = text;
        pieces_ = std::move(pieces);
    }
    // The pieces `text` was built from; null when it was not composed or has been written since.
    const Composed* pieces() const { return pieces_ && composedText_ == text ? &*pieces_ : nullptr; }

  private:
    std::optional<Composed> pieces_;
    std::string composedText_;
};

}  // namespace engine
