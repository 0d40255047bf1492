// VST 2 bank files of programs with parameter values ("CcnK"/"FxBk"): the
// format any host reads and writes, laid out as vst/fxb_format.h says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace banks {

struct BankProgram {
    std::string name;  // at most vst::fxb::kNameBytes in the file
    std::vector<float> values;
};

struct Bank {
    std::int32_t formatVersion = 1;
    std::int32_t uniqueId = 0;
    std::int32_t effectVersion = 1;
    std::vector<BankProgram> programs;
};

std::vector<unsigned char> encodeBank(const Bank& bank);

// False with a reason when the bytes are not such a bank; reads whatever a
// well-formed bank holds, whoever wrote it.
bool decodeBank(const std::vector<unsigned char>& bytes, Bank& bank, std::string& error);

}  // namespace banks
