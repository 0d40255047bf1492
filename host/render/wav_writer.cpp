#include "host/render/wav_writer.h"

#include <cerrno>
#include <cstring>
#include <limits>

namespace host {

namespace {

constexpr std::uint16_t kPcmTag = 1;
constexpr std::uint16_t kFloatTag = 3;
// The sizes are 32-bit numbers, the RIFF size counting the header too.
constexpr sf_count_t kMostDataBytes = std::numeric_limits<std::uint32_t>::max() - 64;

void append(std::vector<unsigned char>& bytes, const char (&id)[5]) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(id[i]));
}

void appendLittleEndian(std::vector<unsigned char>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

std::vector<unsigned char> wavHeader(const WavShape& shape, std::uint32_t dataBytes) {
    const std::uint32_t bytesPerFrame =
        static_cast<std::uint32_t>(shape.channels * (shape.bitsPerSample / 8));
    // Formats other than PCM end their format chunk with the size of an
    // extension, here none, and give the frame count in a fact chunk.
    const std::uint32_t formatSize = shape.isFloat ? 18 : 16;
    const std::uint32_t factSize = shape.isFloat ? 12 : 0;
    const std::uint32_t padding = dataBytes % 2;
    std::vector<unsigned char> bytes;
    append(bytes, "RIFF");
    appendLittleEndian(bytes, 4 + 8 + formatSize + factSize + 8 + dataBytes + padding, 4);
    append(bytes, "WAVE");
    append(bytes, "fmt ");
    appendLittleEndian(bytes, formatSize, 4);
    appendLittleEndian(bytes, shape.isFloat ? kFloatTag : kPcmTag, 2);
    appendLittleEndian(bytes, static_cast<std::uint32_t>(shape.channels), 2);
    appendLittleEndian(bytes, static_cast<std::uint32_t>(shape.sampleRate), 4);
    appendLittleEndian(bytes, static_cast<std::uint32_t>(shape.sampleRate) * bytesPerFrame, 4);
    appendLittleEndian(bytes, bytesPerFrame, 2);
    appendLittleEndian(bytes, static_cast<std::uint32_t>(shape.bitsPerSample), 2);
    if (shape.isFloat) {
        appendLittleEndian(bytes, 0, 2);
        append(bytes, "fact");
        appendLittleEndian(bytes, 4, 4);
        appendLittleEndian(bytes, dataBytes / bytesPerFrame, 4);
    }
    append(bytes, "data");
    appendLittleEndian(bytes, dataBytes, 4);
    return bytes;
}

std::unique_ptr<WavWriter> WavWriter::create(const std::string& path, const WavShape& shape,
                                             std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<WavWriter>(new WavWriter(file, shape));
}

WavWriter::WavWriter(std::FILE* wavFile, const WavShape& wavShape)
    : file(wavFile), shape(wavShape) {
    // A placeholder until the data's size is known.
    const std::vector<unsigned char> header = wavHeader(shape, 0);
    headerSize = static_cast<long>(header.size());
    failed = std::fwrite(header.data(), 1, header.size(), file) != header.size();
}

WavWriter::~WavWriter() {
    if (file != nullptr) std::fclose(file);
}

bool WavWriter::finish() {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(end);
    // A chunk of an odd size is followed by a byte to keep the next even.
    if (dataBytes % 2 != 0)
        failed |= std::fseek(file, headerSize + static_cast<long>(end), SEEK_SET) != 0 ||
                  std::fputc(0, file) == EOF;
    const std::vector<unsigned char> header = wavHeader(shape, dataBytes);
    failed |= std::fseek(file, 0, SEEK_SET) != 0 ||
              std::fwrite(header.data(), 1, header.size(), file) != header.size();
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    return !failed && closed;
}

sf_count_t WavWriter::length(void* self) { return static_cast<WavWriter*>(self)->end; }

sf_count_t WavWriter::seek(sf_count_t offset, int whence, void* self) {
    WavWriter& writer = *static_cast<WavWriter*>(self);
    sf_count_t target = offset;
    if (whence == SEEK_CUR) target += writer.position;
    if (whence == SEEK_END) target += writer.end;
    if (target < 0 ||
        std::fseek(writer.file, writer.headerSize + static_cast<long>(target), SEEK_SET) != 0)
        return -1;
    writer.position = target;
    return target;
}

// The file is written, never read back.
sf_count_t WavWriter::read(void* /*data*/, sf_count_t /*count*/, void* /*self*/) { return 0; }

sf_count_t WavWriter::write(const void* data, sf_count_t count, void* self) {
    WavWriter& writer = *static_cast<WavWriter*>(self);
    if (writer.position + count > kMostDataBytes) {
        writer.full = true;
        return 0;
    }
    const std::size_t written = std::fwrite(data, 1, static_cast<std::size_t>(count), writer.file);
    if (written != static_cast<std::size_t>(count)) writer.failed = true;
    writer.position += static_cast<sf_count_t>(written);
    if (writer.position > writer.end) writer.end = writer.position;
    return static_cast<sf_count_t>(written);
}

sf_count_t WavWriter::tell(void* self) { return static_cast<WavWriter*>(self)->position; }

}  // namespace host
