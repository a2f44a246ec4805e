#include "engine/core/Routine.h"

#include <new>

namespace engine {

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRASSWICK_ROUTINE_FRAMES_UNPOOLED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(BRASSWICK_ROUTINE_FRAMES_UNPOOLED)
constexpr bool kPooled = false;  // each frame its own allocation, so the sanitizer sees every misuse
#else
constexpr bool kPooled = true;
#endif

// Sizes rounded up to the grain; frames larger than the last class go to operator new as they are.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;

// A free frame holds the next free frame of its class. Frames stay with the thread that freed them
// and are kept until the thread ends: as many as were ever alive at once.
struct FreeFrame {
    FreeFrame* next;
};
thread_local FreeFrame* freeFrames[kClasses] = {};

std::size_t classOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain;  // 1-based; 0 only for an empty frame
}

}  // namespace

void* allocateRoutineFrame(std::size_t size) {
    const std::size_t c = classOf(size);
    if (!kPooled || c == 0 || c > kClasses) return ::operator new(size);
    if (FreeFrame* f = freeFrames[c - 1]) {
        freeFrames[c - 1] = f->next;
        return f;
    }
    return ::operator new(c * kGrain);
}

void freeRoutineFrame(void* frame, std::size_t size) noexcept {
    const std::size_t c = classOf(size);
    if (!kPooled || c == 0 || c > kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = freeFrames[c - 1];
    freeFrames[c - 1] = f;
}

}  // namespace engine
