// A left/right pair of floats that the chain computes on as one value. Each
// lane gets exactly the IEEE single-precision operation a scalar would, so
// both backends give the same bits as channel-by-channel code.
#pragma once

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include "engine/stereo_sse2.h"
#else
#include "engine/stereo_portable.h"
#endif
