// Builds VST 2 bank files in memory, big-endian as they are stored, with
// every field open to change so that a test can make any malformed bank.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

constexpr std::uint32_t fourCharCode(const char (&code)[5]) {
    return (std::uint32_t{static_cast<unsigned char>(code[0])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(code[1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(code[2])} << 8) |
           std::uint32_t{static_cast<unsigned char>(code[3])};
}

// The seven words that open a bank and each of its entries; the byte size
// of the rest is worked out when the bank is written.
struct ChunkHeader {
    std::uint32_t magic = fourCharCode("CcnK");
    std::uint32_t kind = 0;
    std::int32_t version = 1;
    std::uint32_t uniqueId = fourCharCode("QMCR");
    std::int32_t effectVersion = 1;
    // The count written in the header; by default the real one.
    std::optional<std::int32_t> count;
};

struct ProgramEntry {
    std::string name;           // up to 28 bytes go into the field
    std::vector<float> values;  // in parameter index order
    ChunkHeader header{.kind = fourCharCode("FxCk"), .count = {}};
};

struct BankFile {
    std::vector<ProgramEntry> programs;
    ChunkHeader header{.kind = fourCharCode("FxBk"), .count = {}};
};

constexpr std::size_t kBankHeaderBytes = 156;
constexpr std::size_t kProgramHeaderBytes = 56;
constexpr std::size_t kNameFieldBytes = 28;

class BigEndianWriter {
public:
    void word(std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<unsigned char>(value >> shift));
    }
    void signedWord(std::int32_t value) { word(static_cast<std::uint32_t>(value)); }
    void value(float number) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        word(bits);
    }
    void field(const std::string& text, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            bytes.push_back(i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
    }
    void patchWord(std::size_t offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[offset + static_cast<std::size_t>(i)] =
                static_cast<unsigned char>(value >> (24 - 8 * i));
    }

    std::vector<unsigned char> bytes;
};

// Where each entry starts in the bytes that writeBank makes.
inline std::vector<std::size_t> entryOffsets(const BankFile& bank) {
    std::vector<std::size_t> offsets;
    std::size_t offset = kBankHeaderBytes;
    for (const ProgramEntry& entry : bank.programs) {
        offsets.push_back(offset);
        offset += kProgramHeaderBytes + 4 * entry.values.size();
    }
    return offsets;
}

inline void writeHeader(BigEndianWriter& out, const ChunkHeader& header, std::size_t count) {
    out.word(header.magic);
    out.word(0);  // byte size of the rest, patched once known
    out.word(header.kind);
    out.signedWord(header.version);
    out.word(header.uniqueId);
    out.signedWord(header.effectVersion);
    out.signedWord(header.count.value_or(static_cast<std::int32_t>(count)));
}

inline std::vector<unsigned char> writeBank(const BankFile& bank) {
    BigEndianWriter out;
    writeHeader(out, bank.header, bank.programs.size());
    out.field("", kBankHeaderBytes - 28);
    for (const ProgramEntry& entry : bank.programs) {
        const std::size_t start = out.bytes.size();
        writeHeader(out, entry.header, entry.values.size());
        out.field(entry.name, kNameFieldBytes);
        for (float value : entry.values) out.value(value);
        out.patchWord(start + 4, static_cast<std::uint32_t>(out.bytes.size() - start - 8));
    }
    out.patchWord(4, static_cast<std::uint32_t>(out.bytes.size() - 8));
    return out.bytes;
}

// A bank of count entries named "Program 1" ... with values valueCount long,
// each value distinct: entry e, index j holds (e * 16 + j) / 1024.
inline BankFile numberedBank(std::size_t count, std::size_t valueCount = 12) {
    BankFile bank;
    for (std::size_t e = 0; e < count; ++e) {
        ProgramEntry entry;
        entry.name = "Program " + std::to_string(e + 1);
        for (std::size_t j = 0; j < valueCount; ++j)
            entry.values.push_back(static_cast<float>(e * 16 + j) / 1024.0f);
        bank.programs.push_back(entry);
    }
    return bank;
}

}  // namespace testing_support
