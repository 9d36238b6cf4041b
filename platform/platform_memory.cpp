// How the C library's allocator hands memory back. By default glibc raises its threshold for
// serving a block from the operating system's page mapper to the largest block freed so far:
// after the first decoded font (4 MB) was freed, every later picture, decode buffer and
// texture copy of up to that size came from the heap, where freed holes between them kept the
// process's resident memory at its high-water mark. A fixed threshold keeps blocks of 128 KiB
// and more in mappings of their own, returned whole when freed. Without it a half-hour soak
// of random games grew resident memory by about a third; with it memory stays flat.
#include <malloc.h>

#include "platform/platform.h"

void PlatformTuneAllocator() {
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}
