// An audio file open through libsndfile, read or written as interleaved
// 32-bit floats at full scale 1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/render/output_format.h"

namespace host {

class WavWriter;

struct SoundFileShape {
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;  // of a file being read
};

class SoundFile {
public:
    // Any format libsndfile reads. Null with a one-line reason.
    static std::unique_ptr<SoundFile> openForReading(const std::string& path, std::string& error);
    // PCM encodings clip what lies beyond full scale instead of wrapping it.
    // The same samples and settings make the same bytes: no time stamps.
    static std::unique_ptr<SoundFile> create(const std::string& path, const OutputFormat& format,
                                             int channels, int sampleRate, std::string& error);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    const SoundFileShape& shape() const { return fileShape; }
    // Frames read; fewer than asked only at the end of the file or on a read error.
    std::int64_t read(float* interleaved, std::int64_t frames);
    bool write(const float* interleaved, std::int64_t frames);
    bool seek(std::int64_t frame);
    // Flushes and closes; false when what was written did not reach the file.
    bool close();
    std::string lastError() const;

private:
    SoundFile(void* handle, SoundFileShape shape, std::unique_ptr<WavWriter> wav = nullptr);

    void* handle;  // SNDFILE*, kept out of this header
    SoundFileShape fileShape;
    std::unique_ptr<WavWriter> wav;  // the file under a WAV being written
};

}  // namespace host
