#pragma once

namespace bellhop::app {

// Tunes the C library's allocator for the game's frame loop; called once at
// start-up, before the window opens.
void TuneAllocator();

}  // namespace bellhop::app
