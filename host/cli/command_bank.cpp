// crumbler-host bank write TABLE OUT.fxb
// crumbler-host bank show FILE.fxb
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "banks/bank_table.h"
#include "host/cli/commands.h"
#include "hosting/effect_report.h"
#include "host/render/staged_file.h"

namespace host {

namespace {

constexpr const char* kUsage =
    "usage: crumbler-host bank write TABLE OUT.fxb | bank show FILE.fxb\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "crumbler-host bank: %s\n", message.c_str());
    return 1;
}

// False with a reason that names the file and what the system said.
bool readWholeFile(const std::string& path, std::string& contents, std::string& error) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = path + " is a folder, not a file";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) contents.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    const int reason = errno;
    std::fclose(file);
    if (failed) error = "cannot read " + path + ": " + std::strerror(reason);
    return !failed;
}

bool writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes,
                    std::string& error) {
    StagedFile staged(path);
    if (!staged.claim(error)) return false;
    std::ofstream out(staged.writingPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return staged.commit(error);
}

int writeBank(const std::string& tablePath, const std::string& outPath) {
    std::string text;
    std::string error;
    if (!readWholeFile(tablePath, text, error)) return fail(error);
    banks::BankTable table;
    if (!banks::parseBankTable(text, table, error)) return fail(tablePath + ": " + error);
    const std::vector<unsigned char> bytes = banks::encodeBank(table.bank);
    if (!writeWholeFile(outPath, bytes, error)) return fail(error);
    std::printf("%s: %zu programs of %zu values, %zu bytes\n", outPath.c_str(),
                table.bank.programs.size(), table.columns.size(), bytes.size());
    return 0;
}

int showBank(const std::string& path) {
    std::string contents;
    std::string error;
    if (!readWholeFile(path, contents, error)) return fail(error);
    const std::vector<unsigned char> bytes(contents.begin(), contents.end());
    banks::Bank bank;
    if (!banks::decodeBank(bytes, bank, error)) return fail(path + ": " + error);
    std::printf("bank of %zu programs for '%s' (%d), effect version %d, format version %d\n",
                bank.programs.size(), fourCCText(bank.uniqueId).c_str(), bank.uniqueId,
                bank.effectVersion, bank.formatVersion);
    for (std::size_t i = 0; i < bank.programs.size(); ++i) {
        const banks::BankProgram& program = bank.programs[i];
        std::printf("%3zu  %-24s |", i, program.name.c_str());
        for (float value : program.values) std::printf(" %g", static_cast<double>(value));
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int runBank(Arguments args) {
    if (args.size() == 3 && std::string_view(args[0]) == "write")
        return writeBank(args[1], args[2]);
    if (args.size() == 2 && std::string_view(args[0]) == "show") return showBank(args[1]);
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace host
