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

/// Sets the allocator up as the game runs with it (first thing in main(),
/// and in benchmarks that time what the game does): pictures come and go
/// with the scenes, and most are large (a 1080 x 1920 background or a
/// capture is 8 MB on the device). glibc's allocator raises its mmap
/// threshold each time such a block is freed, so later pictures land in the
/// main heap, whose freed holes it cannot hand back: the resident size then
/// keeps the high-water mark of every scene played. A fixed threshold keeps
/// every picture-sized block mapped on its own, returned to the system when
/// the picture goes; the trim threshold (fixed too once the other is set)
/// gives back the heap's free top beyond 1 MB.
void MapPicturesOnTheirOwn();

}  // namespace eng
