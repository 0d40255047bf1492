// Streams an audio file through a started effect, a block at a time, into
// another file: the part of a render that runs once per block.
#pragma once

#include <string>

#include "host/hosted_effect.h"
#include "host/progress_bar.h"
#include "host/sound_file.h"

namespace host {

// A mono file feeds both of the effect's first two inputs; the output file
// takes the effect's first sink.shape().channels outputs. Every buffer is
// sized before the first block, so the loop allocates nothing; the last block
// is as long as what is left. False with a reason on a read or write failure.
bool renderFile(const HostedEffect& effect, SoundFile& source, SoundFile& sink, int blockSize,
                ProgressBar& progress, std::string& error);

}  // namespace host
