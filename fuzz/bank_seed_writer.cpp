// Writes a small seed corpus of banks into the folder given: well-formed,
// short, long, with fewer and more values per entry, and none.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/bank_builder.h"

namespace {

void writeSeed(const std::filesystem::path& folder, const std::string& name,
               const testing_support::BankFile& bank) {
    const std::vector<unsigned char> bytes = testing_support::writeBank(bank);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    using testing_support::numberedBank;
    writeSeed(folder, "full.fxb", numberedBank(32));
    writeSeed(folder, "three.fxb", numberedBank(3));
    writeSeed(folder, "more-entries.fxb", numberedBank(34));
    writeSeed(folder, "fewer-values.fxb", numberedBank(3, 8));
    writeSeed(folder, "more-values.fxb", numberedBank(3, 14));
    writeSeed(folder, "empty-bank.fxb", numberedBank(0));
    return 0;
}
