// What the VST3 tests feed the built modules: a stereo signal, and a host's
// automation as changes at frames of the whole run, rendered through the
// VST3 processor in blocks and through the VST 2.4 effect with setParameter
// between processReplacing calls at the same frames.
#pragma once

#include <cstdint>
#include <vector>

#include "hosting/hosted_effect.h"
#include "hosting/vst3/vst3_instance.h"

namespace vst3_test {

// Sines and noise, the channels unlike, and room for the output.
struct StereoRun {
    explicit StereoRun(std::size_t frames);
    std::size_t frames() const { return left.size(); }
    std::vector<float> left, right, outLeft, outRight;
};

// A parameter change at a frame of the run: VST3's parameter ID and its
// normalized value. The VST 2.4 effect takes the effect's parameters by the
// same numbers and the program chooser's (kProgramId) as setProgram.
struct Change {
    std::int64_t frame;
    vst3::ParamID id;
    double value;
};
constexpr vst3::ParamID kProgramId = 12;
constexpr vst3::ParamID kBypassId = 13;

// In blocks of the sizes given, repeated to the end; a 0 is a call without
// audio at that frame, which carries the changes there. Changes come sorted
// by frame.
void renderVst3(host::Vst3Instance& instance, StereoRun& run, const std::vector<Change>& changes,
                const std::vector<std::int32_t>& blocks);
void renderVst2(host::HostedEffect& effect, StereoRun& run, const std::vector<Change>& changes);

// The first frame where the outputs of a and b differ in a bit, or -1.
std::int64_t firstDifference(const StereoRun& a, const StereoRun& b);

}  // namespace vst3_test
