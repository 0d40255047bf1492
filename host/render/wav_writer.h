// A WAV file whose header this host writes and whose samples libsndfile
// converts. libsndfile's own WAV header gives 32-bit float data a format
// chunk without the extension size that every format but PCM must carry,
// which readers such as sox warn about, and a PEAK chunk stamped with the
// time of writing, so that two renders of the same input differ. This
// header is the plain one: the format (with its extension size for float),
// for float the frame count, then the data; the same bytes for the same
// samples.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace host {

struct WavShape {
    bool isFloat;  // IEEE float, else PCM
    int bitsPerSample;
    int channels;
    int sampleRate;
};

// The header of a file holding dataBytes bytes of samples.
std::vector<unsigned char> wavHeader(const WavShape& shape, std::uint32_t dataBytes);

class WavWriter {
public:
    // Null with the system's reason when the file cannot be created.
    static std::unique_ptr<WavWriter> create(const std::string& path, const WavShape& shape,
                                             std::string& error);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // What libsndfile writes the samples through, as a headerless file
    // (SF_FORMAT_RAW) that begins after the header.
    SF_VIRTUAL_IO* samplesIo() { return &io; }
    void* samplesIoContext() { return this; }

    // Writes the header for the samples written and closes the file; false
    // when any of it did not reach the file.
    bool finish();
    // Whether samples were refused because a WAV file can hold no more.
    bool isFull() const { return full; }

private:
    WavWriter(std::FILE* file, const WavShape& shape);

    static sf_count_t length(void* self);
    static sf_count_t seek(sf_count_t offset, int whence, void* self);
    static sf_count_t read(void* data, sf_count_t count, void* self);
    static sf_count_t write(const void* data, sf_count_t count, void* self);
    static sf_count_t tell(void* self);

    std::FILE* file;
    WavShape shape;
    long headerSize;
    sf_count_t position = 0;  // in the samples, after the header
    sf_count_t end = 0;
    bool failed = false;
    bool full = false;
    SF_VIRTUAL_IO io{length, seek, read, write, tell};
};

}  // namespace host
