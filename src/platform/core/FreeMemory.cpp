#include "platform/core/FreeMemory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void GiveBackFreeMemory() {
#if defined(__GLIBC__)
  // Walks the free lists and returns whole free pages (also inside the
  // heap, not only at its top); a fraction of a millisecond for our heap.
  malloc_trim(0);
#endif
}

void MapPicturesOnTheirOwn() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
}

}  // namespace eng
