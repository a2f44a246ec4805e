#include "engine/render/Painter.h"

namespace engine {

Painter::~Painter() = default;

}  // namespace engine
