#pragma once

namespace tavorin {

// Every list, summary and export of a whole archive allocates and frees megabytes of lines and
// cells. By default the C library hands the freed top of the heap back to the system each time,
// and the next list faults it in again page by page, which on a virtual machine costs about as
// much as the list itself and grows with the memory rather than the records. The program keeps
// what it freed (up to 128 MB) for the next list instead. Small blocks are merged as they are
// freed: kept apart for reuse, the hundreds of thousands of cells of an export would all be merged
// at once at the next large request, at a cost that grows faster than the archive. Call once,
// before anything allocates much.
void KeepFreedHeap();

} // namespace tavorin
