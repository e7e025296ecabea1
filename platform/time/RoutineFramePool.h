// RoutineFramePool: where routine frames come from. A frame given back is kept on a free
// list of its size class and handed to the next routine of that class, so a game that
// starts a routine per catch allocates only until it has as many frames as it ever runs
// at once. Frames above the largest class go to the heap directly.
//
// One pool per thread, since routines live on the thread that runs them. Under
// AddressSanitizer frames always go to the heap, so that a use after a routine ended
// is still caught.
#pragma once

#include <cstddef>

class RoutineFramePool {
public:
    static constexpr std::size_t Granule = 64;
    static constexpr std::size_t Classes = 32;  // frames up to 2 KiB are kept

    static void* Allocate(std::size_t size);
    // `size` is the size the frame was allocated with.
    static void Free(void* frame, std::size_t size) noexcept;

    // False under AddressSanitizer, where every frame comes from the heap.
    static bool Enabled();
    // Frames on this thread's free lists, for tests and benchmarks.
    static std::size_t FreeFrames();
};
