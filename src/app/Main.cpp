// Entry point of the makeover game.
#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#include "app/App.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures come and go with the scenes, and most are large (a 1080 x 1920
  // background or a capture is 8 MB on the device). glibc's allocator raises
  // its mmap threshold each time such a block is freed, so later pictures land
  // in the main heap, whose freed holes it cannot hand back: the resident size
  // then keeps the high-water mark of every scene played. A fixed threshold
  // keeps every picture-sized block mapped on its own, returned to the system
  // when the picture goes; the trim threshold (fixed too once the other is set)
  // gives back the heap's free top beyond 1 MB.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
  return app::Run(argc, argv);
}
