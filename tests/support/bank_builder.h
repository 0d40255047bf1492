// Builds VST 2 bank files in memory, laid out as vst/fxb_format.h says, with
// every field open to change so that a test can make any malformed bank.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vst/fxb_format.h"

namespace testing_support {

namespace fxb = vst::fxb;

constexpr std::uint32_t fourCharCode(const char (&code)[5]) {
    return static_cast<std::uint32_t>(vst::fourCC(code[0], code[1], code[2], code[3]));
}

// The seven words that open a bank and each of its entries; the byte size
// of the rest is worked out when the bank is written.
struct ChunkHeader {
    std::uint32_t magic = fxb::kChunkMagic;
    std::uint32_t kind = 0;
    std::int32_t version = 1;
    std::uint32_t uniqueId = fourCharCode("QMCR");
    std::int32_t effectVersion = 1;
    // The count written in the header; by default the real one.
    std::optional<std::int32_t> count;
};

struct ProgramEntry {
    std::string name;           // up to fxb::kNameBytes go into the field
    std::vector<float> values;  // in parameter index order
    ChunkHeader header{.kind = fxb::kProgramWithValues, .count = {}};
};

struct BankFile {
    std::vector<ProgramEntry> programs;
    ChunkHeader header{.kind = fxb::kBankOfPrograms, .count = {}};
};

// Where each entry starts in the bytes that writeBank makes.
inline std::vector<std::size_t> entryOffsets(const BankFile& bank) {
    std::vector<std::size_t> offsets;
    std::size_t offset = fxb::kBankHeaderBytes;
    for (const ProgramEntry& entry : bank.programs) {
        offsets.push_back(offset);
        offset += fxb::programBytes(entry.values.size());
    }
    return offsets;
}

inline void writeHeader(std::vector<unsigned char>& out, const ChunkHeader& header,
                        std::size_t count, std::size_t bytes) {
    fxb::appendHeader(
        out, {header.magic, static_cast<std::uint32_t>(bytes - fxb::kUncountedBytes), header.kind,
              header.version, static_cast<std::int32_t>(header.uniqueId), header.effectVersion,
              header.count.value_or(static_cast<std::int32_t>(count))});
}

inline std::vector<unsigned char> writeBank(const BankFile& bank) {
    std::size_t bytes = fxb::kBankHeaderBytes;
    for (const ProgramEntry& entry : bank.programs) bytes += fxb::programBytes(entry.values.size());
    std::vector<unsigned char> out;
    writeHeader(out, bank.header, bank.programs.size(), bytes);
    fxb::appendField(out, "", fxb::kBankReservedBytes);
    for (const ProgramEntry& entry : bank.programs) {
        writeHeader(out, entry.header, entry.values.size(), fxb::programBytes(entry.values.size()));
        fxb::appendField(out, entry.name, fxb::kNameBytes);
        for (float value : entry.values) fxb::appendValue(out, value);
    }
    return out;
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
