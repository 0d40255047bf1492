#include "host/fxb_bank.h"

#include <bit>
#include <cstring>

#include "vst/vst_abi.h"

namespace host {

namespace {

constexpr std::int32_t kChunkMagic = vst::fourCC('C', 'c', 'n', 'K');
constexpr std::int32_t kBankOfPrograms = vst::fourCC('F', 'x', 'B', 'k');
constexpr std::int32_t kProgramWithValues = vst::fourCC('F', 'x', 'C', 'k');
constexpr std::int32_t kProgramFormatVersion = 1;

class BigEndianWriter {
public:
    void word(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<unsigned char>(bits >> shift));
    }
    void real(float value) { word(std::bit_cast<std::int32_t>(value)); }
    void text(const std::string& value, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            bytes.push_back(i < value.size() ? static_cast<unsigned char>(value[i]) : 0);
    }
    void zeros(std::size_t count) { bytes.insert(bytes.end(), count, 0); }
    std::vector<unsigned char> bytes;
};

class BigEndianReader {
public:
    BigEndianReader(const std::vector<unsigned char>& data, std::size_t start)
        : bytes(data), position(start) {}
    bool has(std::size_t count) const { return bytes.size() - position >= count; }
    std::int32_t word() {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits = (bits << 8) | bytes[position++];
        return static_cast<std::int32_t>(bits);
    }
    float real() { return std::bit_cast<float>(word()); }
    std::string text(std::size_t size) {
        const char* start = reinterpret_cast<const char*>(bytes.data() + position);
        position += size;
        return std::string(start, strnlen(start, size));
    }
    void skip(std::size_t count) { position += count; }
    std::size_t offset() const { return position; }

private:
    const std::vector<unsigned char>& bytes;
    std::size_t position;
};

}  // namespace

std::vector<unsigned char> encodeBank(const Bank& bank) {
    BigEndianWriter out;
    std::size_t programBytes = 0;
    for (const BankProgram& program : bank.programs)
        programBytes += kProgramHeaderBytes + 4 * program.values.size();
    out.word(kChunkMagic);
    out.word(static_cast<std::int32_t>(kBankHeaderBytes - 8 + programBytes));
    out.word(kBankOfPrograms);
    out.word(bank.formatVersion);
    out.word(bank.uniqueId);
    out.word(bank.effectVersion);
    out.word(static_cast<std::int32_t>(bank.programs.size()));
    out.zeros(128);
    for (const BankProgram& program : bank.programs) {
        out.word(kChunkMagic);
        out.word(static_cast<std::int32_t>(kProgramHeaderBytes - 8 + 4 * program.values.size()));
        out.word(kProgramWithValues);
        out.word(kProgramFormatVersion);
        out.word(bank.uniqueId);
        out.word(bank.effectVersion);
        out.word(static_cast<std::int32_t>(program.values.size()));
        out.text(program.name, kProgramNameBytes);
        for (float value : program.values) out.real(value);
    }
    return out.bytes;
}

bool decodeBank(const std::vector<unsigned char>& bytes, Bank& bank, std::string& error) {
    BigEndianReader in(bytes, 0);
    if (!in.has(kBankHeaderBytes)) {
        error = "too short for a bank header";
        return false;
    }
    if (in.word() != kChunkMagic) {
        error = "not a VST bank: no 'CcnK' at the start";
        return false;
    }
    in.word();  // size of the rest
    const std::int32_t kind = in.word();
    if (kind != kBankOfPrograms) {
        error = kind == vst::fourCC('F', 'B', 'C', 'h')
                    ? "an opaque chunk bank ('FBCh'), not a bank of programs"
                    : "not a bank of programs: its kind is not 'FxBk'";
        return false;
    }
    Bank decoded;
    decoded.formatVersion = in.word();
    decoded.uniqueId = in.word();
    decoded.effectVersion = in.word();
    const std::int32_t count = in.word();
    in.skip(128);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string where = "program " + std::to_string(i) + ": ";
        if (!in.has(kProgramHeaderBytes)) {
            error = where + "the file ends inside its header";
            return false;
        }
        const std::int32_t magic = in.word();
        in.word();
        const std::int32_t programKind = in.word();
        if (magic != kChunkMagic || programKind != kProgramWithValues) {
            error = where + "not a program of values ('CcnK'/'FxCk')";
            return false;
        }
        in.skip(12);  // format version, unique ID, effect version
        const std::int32_t values = in.word();
        BankProgram program;
        program.name = in.text(kProgramNameBytes);
        if (values < 0 || !in.has(4 * static_cast<std::size_t>(values))) {
            error = where + "the file ends inside its values";
            return false;
        }
        for (std::int32_t v = 0; v < values; ++v) program.values.push_back(in.real());
        decoded.programs.push_back(std::move(program));
    }
    bank = std::move(decoded);
    return true;
}

}  // namespace host
