// The chain's per-sample steps are small functions called from a few places;
// the compiler's size heuristics would leave some of them as calls, and a
// call per step costs the loop more than the step itself.
#pragma once

#if defined(_MSC_VER)
#define CRUMBLER_FORCE_INLINE __forceinline
#else
#define CRUMBLER_FORCE_INLINE [[gnu::always_inline]] inline
#endif
