#pragma once
namespace engine {
struct ResonantFilter { float stage1[2]; float stage2[2]; };
struct ChainState { float history[4][2]; float holdCounter; ResonantFilter inputFilter, outputFilter; };
}
