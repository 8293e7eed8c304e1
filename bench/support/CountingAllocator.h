// Counts every heap allocation of a benchmark program, to show which frames make none.
#pragma once

namespace bench {

// Allocations made by this program so far (operator new of every form).
long long HeapAllocations();
// Those made by the calling thread only: what a frame of the main loop costs, whatever other
// threads (the analytics sender) do meanwhile.
long long HeapAllocationsOnThisThread();

}  // namespace bench
