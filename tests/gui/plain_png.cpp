/*
 * Builds a PNG file in memory by appending bytes in file order. encodePlainPng turns the pixels
 * into rows with a filter byte in front, storedZlib wraps those rows in a zlib stream without
 * compressing them, and putChunk adds the length, type and checksum around each part. The vector
 * passed along is the one thing the helpers change, so the order of the calls is the order in the
 * file.
 */
#include "plain_png.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace test_resources {

namespace {

// CRC-32 by table, one step per byte. The inversions at both ends let a result be passed back as
// crc to carry on with more data; 0 starts afresh, and empty data returns crc unchanged.
std::uint32_t crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

// Highest byte first, as PNG and the Adler-32 trailer need: 349 is written as 00 00 01 5d.
void putWord(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// The array of 5 takes a literal of four letters with its terminator, which is not written. The
// length counts the data alone, while the checksum covers type and data.
void putChunk(std::vector<unsigned char>& out, const char (&type)[5],
              const std::vector<unsigned char>& data) {
    putWord(out, static_cast<std::uint32_t>(data.size()));
    std::vector<unsigned char> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putWord(out, crc32(typed.data(), typed.size()));
}

// A zlib stream of stored blocks, each at most 65535 bytes.
std::vector<unsigned char> storedZlib(const std::vector<unsigned char>& raw) {
    // The zlib header for deflate; read as one number, 0x7801 is a multiple of 31, which decoders
    // check.
    std::vector<unsigned char> out = {0x78, 0x01};
    std::size_t offset = 0;
    // The body runs once even for empty input, because the stream needs a final block. A 349 by
    // 200 picture has 200 * (1 + 3 * 349) = 209600 bytes, which makes three full blocks and a last
    // one of 12995.
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - offset, 65535);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        // The length and then its complement, low byte first, unlike the other numbers in the
        // file.
        out.push_back(static_cast<unsigned char>(length));
        out.push_back(static_cast<unsigned char>(length >> 8));
        out.push_back(static_cast<unsigned char>(~length));
        out.push_back(static_cast<unsigned char>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    std::uint32_t a = 1, b = 0;  // Adler-32 of the raw bytes
    for (unsigned char byte : raw) {
        // Reducing at each byte keeps both sums below 65521, so they cannot overflow and each fits
        // its 16-bit half of the checksum.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putWord(out, (b << 16) | a);
    return out;
}

}  // namespace

std::vector<unsigned char> encodePlainPng(int width, int height,
                                          const std::vector<std::uint32_t>& pixels) {
    std::vector<unsigned char> header;
    putWord(header, static_cast<std::uint32_t>(width));
    putWord(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace

    std::vector<unsigned char> rows;
    for (int y = 0; y < height; ++y) {
        rows.push_back(0);  // the row's filter: none
        for (int x = 0; x < width; ++x) {
            // pixels must hold at least width * height values, as nothing here checks its size.
            // Bits above the low 24 are dropped.
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * width + x)];
            rows.insert(rows.end(), {static_cast<unsigned char>(pixel >> 16),
                                     static_cast<unsigned char>(pixel >> 8),
                                     static_cast<unsigned char>(pixel)});
        }
    }

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", storedZlib(rows));
    putChunk(png, "IEND", {});
    return png;
}

}  // namespace test_resources
