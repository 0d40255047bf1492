#include "tests/vst3/automation_render.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "hosting/vst3/parameter_changes.h"

namespace vst3_test {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

StereoRun::StereoRun(std::size_t frames)
    : left(frames), right(frames), outLeft(frames), outRight(frames) {
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < frames; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const double t = static_cast<double>(i) / 44100.0;
        const float grain = static_cast<float>(noise >> 8) / 16777216.0f - 0.5f;
        left[i] = static_cast<float>(0.6 * std::sin(kTwoPi * 220.0 * t)) + 0.2f * grain;
        right[i] = static_cast<float>(0.5 * std::sin(kTwoPi * 331.0 * t + 1.0)) - 0.1f * grain;
    }
}

void renderVst3(host::Vst3Instance& instance, StereoRun& run, const std::vector<Change>& changes,
                const std::vector<std::int32_t>& blocks) {
    host::ParameterChanges queues(16, 512);
    std::size_t next = 0;
    std::int64_t frame = 0;
    const auto total = static_cast<std::int64_t>(run.frames());
    for (std::size_t block = 0; frame < total; ++block) {
        const std::int32_t size = static_cast<std::int32_t>(
            std::min<std::int64_t>(blocks[block % blocks.size()], total - frame));
        queues.clear();
        // A call without audio takes the changes at its frame; a block those
        // before its end.
        while (next < changes.size() && (changes[next].frame < frame + size ||
                                         (size == 0 && changes[next].frame == frame))) {
            queues.add(changes[next].id, static_cast<vst3::Int32>(changes[next].frame - frame),
                       changes[next].value);
            ++next;
        }
        const auto at = static_cast<std::size_t>(frame);
        const float* inputs[2] = {run.left.data() + at, run.right.data() + at};
        float* outputs[2] = {run.outLeft.data() + at, run.outRight.data() + at};
        if (size == 0)
            instance.process(nullptr, nullptr, 0, &queues);
        else
            instance.process(inputs, outputs, size, &queues);
        frame += size;
    }
}

void renderVst2(host::HostedEffect& effect, StereoRun& run, const std::vector<Change>& changes) {
    std::int64_t frame = 0;
    const auto total = static_cast<std::int64_t>(run.frames());
    const auto processTo = [&](std::int64_t end) {
        if (end <= frame) return;
        const auto at = static_cast<std::size_t>(frame);
        float* inputs[2] = {run.left.data() + at, run.right.data() + at};
        float* outputs[2] = {run.outLeft.data() + at, run.outRight.data() + at};
        effect.processReplacing(inputs, outputs, static_cast<vst::Int32>(end - frame));
        frame = end;
    };
    for (const Change& change : changes) {
        processTo(change.frame);
        if (change.id == kProgramId)
            effect.dispatch(vst::effSetProgram, 0, std::lround(change.value * 31.0));
        else
            effect.setParameter(static_cast<vst::Int32>(change.id),
                                static_cast<float>(change.value));
    }
    processTo(total);
}

std::int64_t firstDifference(const StereoRun& a, const StereoRun& b) {
    for (std::size_t i = 0; i < a.frames(); ++i) {
        if (std::memcmp(&a.outLeft[i], &b.outLeft[i], sizeof(float)) != 0 ||
            std::memcmp(&a.outRight[i], &b.outRight[i], sizeof(float)) != 0)
            return static_cast<std::int64_t>(i);
    }
    return -1;
}

}  // namespace vst3_test
