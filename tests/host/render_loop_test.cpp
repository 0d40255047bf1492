// The block loop of a render, run in this process on the probe plug-in: the
// allocations it makes do not grow with the number of blocks.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "hosting/hosted_effect.h"
#include "host/render/render_loop.h"
#include "tests/host/sound_files.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size) {
    if (void* memory = operator new(size, std::nothrow)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

long allocationsToRender(const std::filesystem::path& path, int blockSize) {
    std::string error;
    std::shared_ptr<host::PluginLibrary> library =
        host::PluginLibrary::open(RENDER_PROBE_PLUGIN_PATH, error);
    EXPECT_TRUE(library) << error;
    std::unique_ptr<host::HostedEffect> effect = host::HostedEffect::create(library, error);
    effect->start();
    std::unique_ptr<host::SoundFile> source = host::SoundFile::openForReading(path, error);
    std::unique_ptr<host::SoundFile> sink = host::SoundFile::create(
        path.string() + ".out.wav", {host::Container::wav, host::SampleEncoding::float32}, 2, 44100,
        error);
    host::ProgressBar progress(source->shape().frames, false);
    host::RenderCounts counts;
    const long before = allocations.load();
    EXPECT_TRUE(host::renderFile(*effect, *source, *sink, blockSize, progress, counts, error))
        << error;
    const long made = allocations.load() - before;
    EXPECT_EQ(counts.frames, source->shape().frames);
    return made;
}

TEST(RenderLoop, AllocatesNothingPerBlock) {
    render_testing::ScratchFolder scratch;
    render_testing::writeAudio(scratch / "in.wav", render_testing::testSignal(2, 44100, 6400));
    const long fewBlocks = allocationsToRender(scratch / "in.wav", 640);
    const long manyBlocks = allocationsToRender(scratch / "in.wav", 64);
    EXPECT_EQ(manyBlocks, fewBlocks) << "10 blocks against 100";
}

}  // namespace
