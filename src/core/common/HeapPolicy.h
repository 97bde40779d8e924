#pragma once

namespace tavorin {

// Every list, summary and export of a whole archive allocates and frees megabytes of lines and
// cells. By default the C library hands the freed top of the heap back to the system each time,
// and the next list faults it in again page by page, which on a virtual machine costs about as
// much as the list itself and grows with the memory rather than the records. The program keeps
// what it freed (up to 128 MB) for the next list instead. Call once, before anything allocates
// much.
void KeepFreedHeap();

} // namespace tavorin
