// Counts every heap allocation of a benchmark program, to show which frames make none.
#pragma once

namespace bench {

// Allocations made by this program so far (operator new of every form).
long long HeapAllocations();

}  // namespace bench
