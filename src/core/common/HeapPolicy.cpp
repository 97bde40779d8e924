#include "core/common/HeapPolicy.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tavorin {

void KeepFreedHeap()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MB come from the heap rather than from a mapping of their own, which would
    // be returned, and faulted in again, at every list.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    mallopt(M_MXFAST, 0);
#endif
}

} // namespace tavorin
