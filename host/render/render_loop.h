// Streams an audio file through a started effect, a block at a time, into
// another file: the part of a render that runs once per block.
#pragma once

#include <cstdint>
#include <string>

#include "hosting/hosted_effect.h"
#include "host/render/progress_bar.h"
#include "host/render/sound_file.h"

namespace host {

struct RenderCounts {
    std::int64_t frames = 0;
    // Samples of the output that are not finite numbers: a plug-in fault
    // worth telling the user about.
    std::int64_t nonFiniteSamples = 0;
};

// A mono file feeds both of the effect's first two inputs; the output file
// takes the effect's first sink.shape().channels outputs. Every buffer is
// sized before the first block, so the loop allocates nothing; the last block
// is as long as what is left. False with a reason on a read or write failure.
bool renderFile(const HostedEffect& effect, SoundFile& source, SoundFile& sink, int blockSize,
                ProgressBar& progress, RenderCounts& counts, std::string& error);

}  // namespace host
