/*
 * Sets two limits of glibc's allocator and, on request, hands freed memory back.
 */
#include "platform/host/Heap.h"

#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void Heap::KeepLargeBlocksApart() {
#ifdef __GLIBC__
    // Blocks from 1 MiB up get a mapping of their own, which goes back to the system when freed;
    // setting the threshold also stops glibc from raising it.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_ARENA_MAX, 2);
#endif
}

void Heap::Trim() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
