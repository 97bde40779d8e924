#include "core/common/HeapPolicy.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tavorin {

void KeepFreedHeap()
{
#if defined(__GLIBC__)
    // Every block comes from the heap rather than from a mapping of its own, which would be
    // returned, and faulted in again page by page, at every list: a cost that only the larger
    // archives pay. The library's threshold for a mapping cannot be raised above 32 MB, and the
    // file of an export of 20,000 customers is larger, so mappings are turned off altogether.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    mallopt(M_MXFAST, 0);
#endif
}

} // namespace tavorin
