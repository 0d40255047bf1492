// A left/right pair of floats that the chain computes on as one value. Each
// lane gets exactly the IEEE single-precision operation a scalar would, so
// both backends give the same bits as channel-by-channel code. SSE2 where the
// processor has it; two plain floats elsewhere, or where
// CRUMBLER_PORTABLE_LANES asks for them (the tests build the chain so too,
// to hold the portable lanes to the same bits).
#pragma once

#if !defined(CRUMBLER_PORTABLE_LANES) && \
    (defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2))
#include "engine/stereo_sse2.h"
#else
#include "engine/stereo_portable.h"
#endif
