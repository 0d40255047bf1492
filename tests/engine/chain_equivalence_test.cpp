// The product form against the plain reference form, and the invariants of
// how the host may hand over its buffers.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <random>

#include "engine/chain.h"
#include "engine/derived_values.h"
#include "engine/kernels.h"
#include "engine/reference_chain.h"
#include "engine/relaxed.h"
#include "tests/engine/chain_fixture.h"
#include "tests/support/test_thread.h"

namespace {

using namespace engine;
using namespace chain_test;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The next float toward minus or plus infinity for the values used here: below(1.0f) is 1 - 2^-24
// and above(0.0f) is the smallest positive denormal. A threshold tested together with both
// neighbours tells a < from a <= in either form of the chain.
float below(float x) { return std::nextafter(x, -1e30f); }
float above(float x) { return std::nextafter(x, 1e30f); }

// Settings drawn with a bias toward the values where the chain decides
// something: switch thresholds and their neighbours, hold-length edges, the
// ends of the range, beyond it, and now and then NaN.
class SettingsGenerator {
public:
    explicit SettingsGenerator(std::uint32_t seed) : random(seed) {}

    // The slots are drawn in a fixed order from one generator, so adding, removing or moving a
    // pick changes each program, signal and block size drawn after it.
    Program next() {
        Program p;
        p[kSlotCutoff1] = pick({0.0f, 1.0f, transparentCutoff(), -0.3f, 1.02f}, -0.2f, 1.2f);
        p[kSlotRezo1] = pick({0.0f, 1.0f, 1.3f}, 0.0f, 1.0f);
        p[kSlotFiltTyp1] = pick({0.0f, -0.0f, 1.0f, above(0.0f), 2.0f, -1.0f, kNaN}, 0.0f, 1.0f);
        p[kSlotBits] = pick({1.0f, below(1.0f), above(1.0f), 0.0f, 0.3f, -0.4f, kNaN}, -0.1f, 1.1f);
        p[kSlotRedType] = pick({0.0f, 1.0f, below(1.0f), above(1.0f), 0.5f}, 0.0f, 1.0f);
        // The hold length is the whole part of (1 - Freq) * 49 + 1, which reaches 2 at Freq = 1 -
        // 1/49, about 0.97959. The two neighbours of that value stand at the step between hold
        // lengths 1 and 2.
        p[kSlotFreq] = pick(
            {1.0f, 0.0f, below(1.0f - 1.0f / 49.0f), above(1.0f - 1.0f / 49.0f), -0.5f, 1.5f, kNaN},
            -0.1f, 1.1f);
        p[kSlotCutoff2] = pick({0.0f, 1.0f, transparentCutoff()}, -0.2f, 1.2f);
        p[kSlotRezo2] = pick({0.0f, 1.0f, 1.3f}, 0.0f, 1.0f);
        p[kSlotFiltTyp2] = pick({0.0f, 1.0f, below(1.0f), above(1.0f), 2.0f, kNaN}, 0.0f, 1.0f);
        p[kSlotInterpol] = pick({0.0f, -0.0f, above(0.0f), -0.1f, 1.0f, 1.3f, kNaN}, 0.0f, 1.0f);
        p[kSlotIPolType] =
            pick({0.0f, 0.5f, 1.0f, below(0.5f), below(1.0f), -1.0f, 2.0f, kNaN}, 0.0f, 1.0f);
        p[kSlotMix] = pick({0.0f, 1.0f, -0.5f, 1.5f}, 0.0f, 1.0f);
        return p;
    }

    // Changes one to three values, as automation between blocks does.
    void nudge(Program& program) {
        // A whole program is drawn though at most three of its values are used, so that a changed
        // slot gets a value from its own special list and range. The same slot may come up twice,
        // in which case fewer slots change.
        const Program fresh = next();
        const int changes = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < changes; ++i) {
            const auto slot = static_cast<std::size_t>(random() % kNumSlots);
            program[slot] = fresh[slot];
        }
    }

    // The frame count must be above zero, because the position of a bad sample is taken modulo it.
    StereoSignal signal(std::size_t frames) {
        StereoSignal s{std::vector<float>(frames), std::vector<float>(frames)};
        // Gain 0 gives digital silence, 4 drives samples far past the clipping limits, and 1e-30
        // leaves a signal so small that squares of it underflow in single precision.
        const float gain = pick({0.0f, 4.0f, 1e-30f}, 0.1f, 1.5f);
        std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
        for (std::size_t i = 0; i < frames; ++i) {
            s.left[i] = gain * sample(random);
            s.right[i] = gain * sample(random);
        }
        // About one signal in eight gets a NaN on the left, and independently one in eight an
        // infinity on the right, so the handling of bad samples is compared with the reference as
        // well.
        if (random() % 8 == 0) s.left[random() % frames] = kNaN;
        if (random() % 8 == 0) s.right[random() % frames] = std::numeric_limits<float>::infinity();
        return s;
    }

    // Half of the sizes lie in 1 to 8 and half in 1 to 600. The leading 1 keeps the size above
    // zero, without which the loop over a signal would not advance.
    std::size_t blockSize() { return 1 + random() % (random() % 2 == 0 ? 8 : 600); }

private:
    // One of the special values a third of the time, else uniform in [low, high).
    float pick(std::initializer_list<float> special, float low, float high) {
        // A uniform draw would hardly hit an exact threshold, hence the separate list. It must not
        // be empty, since its size is the divisor.
        if (random() % 3 == 0) return special.begin()[random() % special.size()];
        return std::uniform_real_distribution<float>(low, high)(random);
    }

    std::mt19937 random;
};

// Every form this processor runs, reading the program as the core hands it
// over: the values change between blocks, and the count of changes moves
// with them.
TEST(ChainEquivalenceTest, EveryFormMatchesTheReferenceOverRandomSettings) {
    for (const ChainForm& form : chainForms()) {
        SCOPED_TRACE(form.name);
        resetNoiseAsAtFirstEffect();
        SettingsGenerator generator(20261222);
        for (int run = 0; run < 3000; ++run) {
            Program program = generator.next();
            std::atomic<std::uint32_t> changes{0};
            const StereoSignal input = generator.signal(700);
            ChainState product;
            ChainState plain;
            std::size_t start = 0;
            while (start < input.frames()) {
                const std::size_t frames = std::min(generator.blockSize(), input.frames() - start);
                const auto from = static_cast<std::ptrdiff_t>(start);
                const auto to = static_cast<std::ptrdiff_t>(start + frames);
                const StereoSignal block{{input.left.begin() + from, input.left.begin() + to},
                                         {input.right.begin() + from, input.right.begin() + to}};
                const KernelState noise = captureKernelState();
                const StereoSignal fast =
                    render(form, product, {program.data(), &changes}, block, frames);
                restoreKernelState(noise);
                const StereoSignal slow =
                    render(reference::processChain, plain, program, block, frames);
                for (std::size_t i = 0; i < frames; ++i) {
                    ASSERT_TRUE(sameBits(fast.left[i], slow.left[i]) &&
                                sameBits(fast.right[i], slow.right[i]))
                        << "run " << run << " frame " << start + i << ": product " << fast.left[i]
                        << ", " << fast.right[i] << "; reference " << slow.left[i] << ", "
                        << slow.right[i];
                }
                start += frames;
                generator.nudge(program);
                changes.fetch_add(1);
            }
        }
    }
}

// Settings used by the tests that follow: every stage at work.
Program busyProgram() {
    // Freq 0.8 gives (1 - 0.8) * 49 + 1 = 10.8, so a hold length of 10. FiltTyp2 keeps the default
    // 0, which leaves the second filter low-pass while the first is high-pass.
    Program program = defaultProgram();
    program[kSlotCutoff1] = 0.4f;
    program[kSlotRezo1] = 0.6f;
    program[kSlotFiltTyp1] = 1.0f;
    program[kSlotBits] = 0.3f;
    program[kSlotRedType] = 1.0f;
    program[kSlotFreq] = 0.8f;
    program[kSlotInterpol] = 0.7f;
    program[kSlotIPolType] = 0.5f;
    program[kSlotCutoff2] = 0.6f;
    program[kSlotRezo2] = 0.5f;
    program[kSlotMix] = 0.8f;
    return program;
}

// The plain form's hold counter is a float: past 2^24, adding 1 no longer
// changes it, so a hold length beyond that never ends, and the fraction the
// interpolation takes stops growing.
TEST(ChainEquivalenceTest, AHoldLongerThanAFloatCanCountNeverEnds) {
    Program program = busyProgram();
    program[kSlotIPolType] = 0.0f;  // linear: every sample shows the fraction
    float freq = 1.0f - 16777216.0f / 49.0f;
    while (!(holdLengthFor(freq) > 16777216.0f)) freq = std::nextafter(freq, -1e30f);
    program[kSlotFreq] = freq;
    const auto frames = static_cast<std::size_t>(holdLengthFor(freq)) + 1000;
    const StereoSignal input = testSignal(4096);
    const std::atomic<std::uint32_t> changes{0};
    for (const ChainForm& form : chainForms()) {
        SCOPED_TRACE(form.name);
        resetNoiseAsAtFirstEffect();
        ChainState product;
        ChainState plain;
        for (std::size_t done = 0; done < frames; done += input.frames()) {
            const KernelState noise = captureKernelState();
            const StereoSignal fast =
                render(form, product, {program.data(), &changes}, input, input.frames());
            restoreKernelState(noise);
            const StereoSignal slow =
                render(reference::processChain, plain, program, input, input.frames());
            ASSERT_TRUE(sameBits(fast, slow)) << "block from frame " << done;
        }
    }
}

TEST(ChainEquivalenceTest, AnySplitIntoBlocksGivesTheSameOutput) {
    const StereoSignal input = testSignal(20000);
    resetNoiseAsAtFirstEffect();
    const KernelState noise = captureKernelState();
    ChainState whole;
    const StereoSignal expected = render(processChain, whole, busyProgram(), input, input.frames());
    // Blocks of 7 cut the hold period of 10 at shifting places, and 8192 leaves a short last block
    // of 20000 - 2 * 8192 = 3616 frames. Whatever the chain carries across a block edge must
    // therefore be in its state or in the shared noise.
    for (const std::size_t blockSize : {1u, 7u, 512u, 8192u}) {
        restoreKernelState(noise);
        ChainState state;
        EXPECT_TRUE(
            sameBits(render(processChain, state, busyProgram(), input, blockSize), expected))
            << "block size " << blockSize;
    }
}

// Hosts pass output buffers that are the input buffers, and the same buffer
// for both inputs.
TEST(ChainEquivalenceTest, InPlaceAndSharedBuffersMatchSeparateOnes) {
    const StereoSignal input = testSignal(3000);
    resetNoiseAsAtFirstEffect();
    const KernelState noise = captureKernelState();
    const Program program = busyProgram();
    const auto frames = static_cast<std::int32_t>(input.frames());

    ChainState separateState;
    const StereoSignal separate =
        render(processChain, separateState, program, input, input.frames());
    restoreKernelState(noise);
    StereoSignal inPlace = input;
    ChainState inPlaceState;
    float* buffers[2] = {inPlace.left.data(), inPlace.right.data()};
    // With input and output in the same memory, this holds only if the chain reads an input sample
    // before it writes over it.
    processChain(inPlaceState, program.data(), buffers, buffers, frames);
    EXPECT_TRUE(sameBits(inPlace, separate));

    const StereoSignal monoInput{input.left, input.left};
    restoreKernelState(noise);
    ChainState monoState;
    const StereoSignal mono = render(processChain, monoState, program, monoInput, input.frames());
    restoreKernelState(noise);
    StereoSignal shared{input.left, std::vector<float>(input.frames())};
    const float* sharedInputs[2] = {shared.left.data(), shared.left.data()};
    // The left output overwrites the buffer that both inputs read. Writing a frame's left sample
    // before reading its right input would feed processed sound into the right channel, and the
    // result would no longer match the mono render.
    float* sharedOutputs[2] = {shared.left.data(), shared.right.data()};
    ChainState sharedState;
    processChain(sharedState, program.data(), sharedInputs, sharedOutputs, frames);
    EXPECT_TRUE(sameBits(shared, mono));
}

// One bad sample costs that sample; from the next one on, the chain sounds as
// if its filters had started from rest.
TEST(ChainEquivalenceTest, RecoversFromANonFiniteInputSample) {
    Program program = defaultProgram();
    program[kSlotRezo1] = 0.5f;
    program[kSlotRezo2] = 0.5f;
    const StereoSignal input = testSignal(1000);
    // The last value overflows single precision and becomes minus infinity, so NaN and both
    // infinities are tried.
    for (const float bad : {kNaN, std::numeric_limits<float>::infinity(), -1e38f * 10.0f}) {
        StereoSignal broken = input;
        broken.left[400] = bad;
        broken.right[400] = bad;
        resetNoiseAsAtFirstEffect();
        ChainState state;
        // This render ends with the bad sample at index 400, so the state it leaves is the one the
        // next sample meets. The default hold length of 1 keeps the bad sample from being repeated
        // by the hold stage.
        const StereoSignal before =
            render(processChain, state, program,
                   StereoSignal{{broken.left.begin(), broken.left.begin() + 401},
                                {broken.right.begin(), broken.right.begin() + 401}},
                   401);
        EXPECT_FALSE(std::isfinite(before.left[400]));
        // The noise has moved on by 401 frames here. The fresh chain must start from this same
        // position, or its output would differ through the noise alone.
        const KernelState noise = captureKernelState();
        const StereoSignal rest{{broken.left.begin() + 401, broken.left.end()},
                                {broken.right.begin() + 401, broken.right.end()}};
        const StereoSignal after = render(processChain, state, program, rest, rest.frames());
        restoreKernelState(noise);
        ChainState fresh;
        EXPECT_TRUE(sameBits(after, render(processChain, fresh, program, rest, rest.frames())))
            << bad;
    }
}

TEST(ChainEquivalenceTest, ExcessiveResonanceDoesNotSilenceTheEffectForGood) {
    Program program = busyProgram();
    program[kSlotRezo1] = 1e30f;
    const StereoSignal input = testSignal(2000);
    ChainState state;
    // The output of this render is of no interest; it is run for the state that the huge resonance
    // leaves behind.
    render(processChain, state, program, input, input.frames());
    program[kSlotRezo1] = 0.6f;
    const StereoSignal output = render(processChain, state, program, input, input.frames());
    // The first 100 frames, ten hold periods at this program's hold length of 10, are left for
    // recovery and not checked.
    for (std::size_t i = 100; i < output.frames(); ++i)
        ASSERT_TRUE(std::isfinite(output.left[i])) << i;
}

// Two instances process on their own threads, sharing the noise, while a
// third thread keeps rewriting the program one of them reads, and moving its
// count of changes, so that the chain derives its settings anew in the middle
// of blocks; run under ThreadSanitizer this shows the sharing race-free.
TEST(ChainConcurrencyTest, InstancesAndParameterWritesShareStateSafely) {
    resetNoiseAsAtFirstEffect();
    Program shared = busyProgram();
    const Program fixed = busyProgram();
    std::atomic<std::uint32_t> sharedChanges{0};
    std::atomic<std::uint32_t> fixedChanges{0};
    std::atomic<bool> running{true};
    testing_support::TestThread writer([&] {
        SettingsGenerator generator(99);
        while (running.load()) {
            const Program next = generator.next();
            for (std::size_t slot = 0; slot < next.size(); ++slot) {
                storeRelaxed(shared[slot], next[slot]);
                sharedChanges.fetch_add(1, std::memory_order_release);
            }
        }
    });
    auto process = [](const Program& program, const std::atomic<std::uint32_t>& changes,
                      bool& finite) {
        const StereoSignal input = testSignal(512);
        ChainState state;
        for (int block = 0; block < 400; ++block) {
            const StereoSignal output =
                render(chainForms().front(), state, {program.data(), &changes}, input, 512);
            finite = finite && std::isfinite(output.left.back());
        }
    };
    bool sharedFinite = true;  // random settings may well give NaN: not the point
    bool fixedFinite = true;
    testing_support::TestThread first([&] { process(shared, sharedChanges, sharedFinite); });
    testing_support::TestThread second([&] { process(fixed, fixedChanges, fixedFinite); });
    first.join();
    second.join();
    running.store(false);
    writer.join();
    EXPECT_TRUE(fixedFinite);
}

}  // namespace
