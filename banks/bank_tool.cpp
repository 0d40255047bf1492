// crumbler-bank fxb TABLE OUT.fxb        the table as a VST 2 bank file
// crumbler-bank programs TABLE OUT.cpp   the table as the core's compiled-in
//                                        factory programs (core/factory_programs.h)
// The build's tool for the factory bank: it needs nothing but the product's
// own libraries, so the plug-ins build without the command-line host.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "banks/bank_table.h"
#include "banks/fxb_bank.h"
#include "banks/program_table.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "crumbler-bank: %s\n", message.c_str());
    return 1;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    return static_cast<bool>(out);
}

// Nine significant digits give every float back exactly, and the exponent
// keeps a whole number a floating literal.
std::string floatLiteral(float value) {
    char digits[32];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, 8);
    return std::string(digits, result.ptr) + "f";
}

// A C++ string literal of a program name: printable ASCII, quotes and
// backslashes escaped.
std::string stringLiteral(const std::string& text) {
    std::string literal = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') literal += '\\';
        literal += c;
    }
    return literal + "\"";
}

std::string programsSource(const std::vector<banks::ParameterProgram>& programs) {
    std::ostringstream out;
    out << "// Made by crumbler-bank from the factory bank table: change the table,\n"
           "// never this file.\n"
           "#include \"core/factory_programs.h\"\n\n"
           "namespace core {\n\n"
           "namespace {\n\n"
           "constexpr FactoryProgram kPrograms[kNumPrograms] = {\n";
    for (const banks::ParameterProgram& program : programs) {
        out << "    {" << stringLiteral(program.name) << ",\n     {";
        for (int index = 0; index < kNumParams; ++index)
            out << (index > 0 ? ", " : "") << floatLiteral(program.values[index]);
        out << "}},\n";
    }
    out << "};\n\n"
           "}  // namespace\n\n"
           "std::span<const FactoryProgram, kNumPrograms> factoryPrograms() { return kPrograms; "
           "}\n\n"
           "}  // namespace core\n";
    return out.str();
}

int writeFxb(const std::string& tablePath, const std::string& outPath) {
    std::ifstream in(tablePath);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return fail("cannot read " + tablePath);
    banks::BankTable table;
    std::string error;
    if (!banks::parseBankTable(text.str(), table, error)) return fail(tablePath + ": " + error);
    const std::vector<unsigned char> bytes = banks::encodeBank(table.bank);
    if (!writeFile(outPath, std::string(bytes.begin(), bytes.end())))
        return fail("cannot write " + outPath);
    return 0;
}

int writePrograms(const std::string& tablePath, const std::string& outPath) {
    std::vector<banks::ParameterProgram> programs;
    std::string error;
    if (!banks::readProgramTable(tablePath, programs, error)) return fail(error);
    if (programs.size() != static_cast<std::size_t>(kNumPrograms))
        return fail(tablePath + ": the factory bank has " + std::to_string(kNumPrograms) +
                    " programs, the table " + std::to_string(programs.size()));
    if (!writeFile(outPath, programsSource(programs))) return fail("cannot write " + outPath);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "fxb") return writeFxb(argv[2], argv[3]);
    if (argc == 4 && std::string_view(argv[1]) == "programs")
        return writePrograms(argv[2], argv[3]);
    std::fputs("usage: crumbler-bank fxb TABLE OUT.fxb | programs TABLE OUT.cpp\n", stderr);
    return 2;
}
