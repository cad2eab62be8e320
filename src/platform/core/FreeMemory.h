// Giving freed memory back to the system at the moments the game frees a lot
// of it at once (a scene unloaded, pictures let go).
#pragma once

namespace eng {

/// Hands the allocator's free pages back to the system, so the resident size
/// follows what the game holds now rather than its high-water mark. The
/// pictures themselves are mapped on their own and go back when freed (see
/// main()); this is for the many small blocks (icons, text lines, objects)
/// whose freed space lies between blocks still in use. Does nothing where
/// the C library offers no way (glibc's malloc_trim is the one used).
void GiveBackFreeMemory();

}  // namespace eng
