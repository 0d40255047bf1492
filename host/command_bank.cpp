// crumbler-host bank write TABLE OUT.fxb
// crumbler-host bank show FILE.fxb
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "host/bank_table.h"
#include "host/commands.h"
#include "host/effect_report.h"

namespace host {

namespace {

constexpr const char* kUsage =
    "usage: crumbler-host bank write TABLE OUT.fxb | bank show FILE.fxb\n";

bool readWholeFile(const std::string& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

int writeBank(const std::string& tablePath, const std::string& outPath) {
    std::string text;
    if (!readWholeFile(tablePath, text)) {
        std::fprintf(stderr, "crumbler-host bank: cannot read %s\n", tablePath.c_str());
        return 1;
    }
    BankTable table;
    std::string error;
    if (!parseBankTable(text, table, error)) {
        std::fprintf(stderr, "crumbler-host bank: %s: %s\n", tablePath.c_str(), error.c_str());
        return 1;
    }
    const std::vector<unsigned char> bytes = encodeBank(table.bank);
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "crumbler-host bank: cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::printf("%s: %zu programs of %zu values, %zu bytes\n", outPath.c_str(),
                table.bank.programs.size(), table.columns.size(), bytes.size());
    return 0;
}

int showBank(const std::string& path) {
    std::string contents;
    if (!readWholeFile(path, contents)) {
        std::fprintf(stderr, "crumbler-host bank: cannot read %s\n", path.c_str());
        return 1;
    }
    const std::vector<unsigned char> bytes(contents.begin(), contents.end());
    Bank bank;
    std::string error;
    if (!decodeBank(bytes, bank, error)) {
        std::fprintf(stderr, "crumbler-host bank: %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    std::printf("bank of %zu programs for '%s' (%d), effect version %d, format version %d\n",
                bank.programs.size(), fourCCText(bank.uniqueId).c_str(), bank.uniqueId,
                bank.effectVersion, bank.formatVersion);
    for (std::size_t i = 0; i < bank.programs.size(); ++i) {
        const BankProgram& program = bank.programs[i];
        std::printf("%3zu  %-24s |", i, program.name.c_str());
        for (float value : program.values) std::printf(" %g", static_cast<double>(value));
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int runBank(Arguments args) {
    if (args.size() == 3 && std::string_view(args[0]) == "write") return writeBank(args[1], args[2]);
    if (args.size() == 2 && std::string_view(args[0]) == "show") return showBank(args[1]);
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace host
