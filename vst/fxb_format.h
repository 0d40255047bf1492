// The VST 2 bank file of programs with parameter values, as hosts and
// plug-ins exchange it: a "CcnK" / "FxBk" bank of "CcnK" / "FxCk" entries,
// one per program, every word big-endian. Where each field lies, the words
// that mark it, and the reading and writing of its words: the plug-in's bank
// reader, the host's bank commands and the tests' bank builder all take the
// layout from here.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "vst/vst_abi.h"

namespace vst::fxb {

constexpr std::uint32_t kChunkMagic = static_cast<std::uint32_t>(fourCC('C', 'c', 'n', 'K'));
constexpr std::uint32_t kBankOfPrograms = static_cast<std::uint32_t>(fourCC('F', 'x', 'B', 'k'));
// A bank that is one opaque chunk of the plug-in's own, not a bank of programs.
constexpr std::uint32_t kOpaqueBank = static_cast<std::uint32_t>(fourCC('F', 'B', 'C', 'h'));
constexpr std::uint32_t kProgramWithValues = static_cast<std::uint32_t>(fourCC('F', 'x', 'C', 'k'));

// A bank and each of its entries open with the same seven words; offsets
// from the start of the bank or of the entry.
constexpr std::size_t kMagicOffset = 0;
constexpr std::size_t kByteSizeOffset = 4;  // the bytes that follow this word
constexpr std::size_t kKindOffset = 8;
constexpr std::size_t kVersionOffset = 12;
constexpr std::size_t kUniqueIdOffset = 16;
constexpr std::size_t kEffectVersionOffset = 20;
constexpr std::size_t kCountOffset = 24;  // entries of a bank, values of an entry
constexpr std::size_t kHeaderWords = 7;
constexpr std::size_t kHeaderBytes = 4 * kHeaderWords;
// What the byte size leaves out: the magic and the size word itself.
constexpr std::size_t kUncountedBytes = kByteSizeOffset + 4;

// The bank: its header, reserved bytes, then the entries one after another.
constexpr std::size_t kBankReservedBytes = 128;
constexpr std::size_t kBankHeaderBytes = kHeaderBytes + kBankReservedBytes;

// An entry: its header, the program's name (NUL-terminated, or filling the
// field), then one word per value.
constexpr std::size_t kNameOffset = kHeaderBytes;
constexpr std::size_t kNameBytes = 28;
constexpr std::size_t kProgramHeaderBytes = kNameOffset + kNameBytes;
constexpr std::size_t kValueBytes = 4;

static_assert(kHeaderBytes == 28 && kBankHeaderBytes == 156 && kProgramHeaderBytes == 56);

// Bytes of an entry with count values.
constexpr std::size_t programBytes(std::size_t count) {
    return kProgramHeaderBytes + kValueBytes * count;
}

// The word whose big-endian bytes start at at.
inline std::uint32_t readWord(const unsigned char* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

inline float readValue(const unsigned char* at) { return std::bit_cast<float>(readWord(at)); }

inline void writeWord(unsigned char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

inline void appendWord(std::vector<unsigned char>& out, std::uint32_t value) {
    out.resize(out.size() + 4);
    writeWord(out.data() + out.size() - 4, value);
}

inline void appendValue(std::vector<unsigned char>& out, float value) {
    appendWord(out, std::bit_cast<std::uint32_t>(value));
}

// text cut to size bytes, or followed by NULs up to size.
inline void appendField(std::vector<unsigned char>& out, std::string_view text, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        out.push_back(i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
}

// The seven words that open a bank or an entry, in file order.
struct ChunkHeader {
    std::uint32_t magic = kChunkMagic;
    std::uint32_t byteSize = 0;
    std::uint32_t kind = 0;
    std::int32_t version = 1;
    std::int32_t uniqueId = 0;
    std::int32_t effectVersion = 1;
    std::int32_t count = 0;
};

inline void appendHeader(std::vector<unsigned char>& out, const ChunkHeader& header) {
    for (const std::uint32_t word :
         {header.magic, header.byteSize, header.kind, static_cast<std::uint32_t>(header.version),
          static_cast<std::uint32_t>(header.uniqueId),
          static_cast<std::uint32_t>(header.effectVersion),
          static_cast<std::uint32_t>(header.count)})
        appendWord(out, word);
}

// The header whose kHeaderBytes bytes start at at.
inline ChunkHeader readHeader(const unsigned char* at) {
    const auto signedAt = [at](std::size_t offset) {
        return static_cast<std::int32_t>(readWord(at + offset));
    };
    return {readWord(at + kMagicOffset), readWord(at + kByteSizeOffset),
            readWord(at + kKindOffset),  signedAt(kVersionOffset),
            signedAt(kUniqueIdOffset),   signedAt(kEffectVersionOffset),
            signedAt(kCountOffset)};
}

}  // namespace vst::fxb
