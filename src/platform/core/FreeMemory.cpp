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

}  // namespace eng
