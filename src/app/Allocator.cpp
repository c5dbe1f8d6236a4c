#include "app/Allocator.h"

// glibc's heap; the browser's heap has no such knobs.
#if !defined(__EMSCRIPTEN__)
#include <malloc.h>
#endif

namespace bellhop::app {

void TuneAllocator() {
#if !defined(__EMSCRIPTEN__)
    // The software GL driver allocates and frees a few megabytes per draw.
    // With the default thresholds glibc hands the freed top of the heap back
    // to the kernel after every draw and asks for it again with the next
    // one: at 50 figures a third of the main thread was the kernel serving
    // brk. Keeping up to 64 MiB of free heap, and growing it 16 MiB at a
    // time, turns that into a handful of calls per session.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
}

}  // namespace bellhop::app
