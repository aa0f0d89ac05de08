#pragma once
// Keeps the optimiser from dropping or moving work whose result nothing reads, for the timing
// loops that have no benchmark library to lean on (the same barrier that library uses).

namespace bench {

// Every write before this point is treated as read: a copy into a buffer nobody reads stays.
inline void ClobberMemory() { asm volatile("" : : : "memory"); }

}  // namespace bench
