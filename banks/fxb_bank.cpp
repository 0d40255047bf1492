#include "banks/fxb_bank.h"

#include <cstring>

#include "vst/fxb_format.h"

namespace banks {

namespace fxb = vst::fxb;

namespace {

constexpr std::int32_t kProgramFormatVersion = 1;

// The bytes from a position on, each read checked against what is left.
class BankReader {
public:
    explicit BankReader(const std::vector<unsigned char>& data) : bytes(data) {}
    bool has(std::size_t count) const { return bytes.size() - position >= count; }
    fxb::ChunkHeader header() { return fxb::readHeader(take(fxb::kHeaderBytes)); }
    float value() { return fxb::readValue(take(fxb::kValueBytes)); }
    std::string text(std::size_t size) {
        const char* start = reinterpret_cast<const char*>(take(size));
        return std::string(start, strnlen(start, size));
    }
    void skip(std::size_t count) { position += count; }

private:
    const unsigned char* take(std::size_t count) {
        const unsigned char* start = bytes.data() + position;
        position += count;
        return start;
    }

    const std::vector<unsigned char>& bytes;
    std::size_t position = 0;
};

}  // namespace

std::vector<unsigned char> encodeBank(const Bank& bank) {
    std::size_t programBytes = 0;
    for (const BankProgram& program : bank.programs)
        programBytes += fxb::programBytes(program.values.size());
    std::vector<unsigned char> out;
    fxb::appendHeader(out, {fxb::kChunkMagic,
                            static_cast<std::uint32_t>(fxb::kBankHeaderBytes -
                                                       fxb::kUncountedBytes + programBytes),
                            fxb::kBankOfPrograms, bank.formatVersion, bank.uniqueId,
                            bank.effectVersion, static_cast<std::int32_t>(bank.programs.size())});
    fxb::appendField(out, "", fxb::kBankReservedBytes);
    for (const BankProgram& program : bank.programs) {
        fxb::appendHeader(
            out, {fxb::kChunkMagic,
                  static_cast<std::uint32_t>(fxb::programBytes(program.values.size()) -
                                             fxb::kUncountedBytes),
                  fxb::kProgramWithValues, kProgramFormatVersion, bank.uniqueId, bank.effectVersion,
                  static_cast<std::int32_t>(program.values.size())});
        fxb::appendField(out, program.name, fxb::kNameBytes);
        for (float value : program.values) fxb::appendValue(out, value);
    }
    return out;
}

bool decodeBank(const std::vector<unsigned char>& bytes, Bank& bank, std::string& error) {
    BankReader in(bytes);
    if (!in.has(fxb::kBankHeaderBytes)) {
        error = "too short for a bank header";
        return false;
    }
    const fxb::ChunkHeader header = in.header();
    if (header.magic != fxb::kChunkMagic) {
        error = "not a VST bank: no 'CcnK' at the start";
        return false;
    }
    if (header.kind != fxb::kBankOfPrograms) {
        error = header.kind == fxb::kOpaqueBank
                    ? "an opaque chunk bank ('FBCh'), not a bank of programs"
                    : "not a bank of programs: its kind is not 'FxBk'";
        return false;
    }
    Bank decoded;
    decoded.formatVersion = header.version;
    decoded.uniqueId = header.uniqueId;
    decoded.effectVersion = header.effectVersion;
    in.skip(fxb::kBankReservedBytes);
    for (std::int32_t i = 0; i < header.count; ++i) {
        const std::string where = "program " + std::to_string(i) + ": ";
        if (!in.has(fxb::kProgramHeaderBytes)) {
            error = where + "the file ends inside its header";
            return false;
        }
        const fxb::ChunkHeader entry = in.header();
        if (entry.magic != fxb::kChunkMagic || entry.kind != fxb::kProgramWithValues) {
            error = where + "not a program of values ('CcnK'/'FxCk')";
            return false;
        }
        BankProgram program;
        program.name = in.text(fxb::kNameBytes);
        if (entry.count < 0 || !in.has(fxb::kValueBytes * static_cast<std::size_t>(entry.count))) {
            error = where + "the file ends inside its values";
            return false;
        }
        for (std::int32_t v = 0; v < entry.count; ++v) program.values.push_back(in.value());
        decoded.programs.push_back(std::move(program));
    }
    bank = std::move(decoded);
    return true;
}

}  // namespace banks
