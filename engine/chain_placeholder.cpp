/*
 * Passes stereo input through unchanged.
 */
#include "engine/chain.h"
namespace engine {
void processChain(ChainState&, const float*, const float* const* in, float* const* out, std::int32_t n) {
  // Reading both channels before writing allows shared buffers.
  for (int i = 0; i < n; ++i) { float l = in[0][i], r = in[1][i]; out[0][i] = l; out[1][i] = r; }
}
}
