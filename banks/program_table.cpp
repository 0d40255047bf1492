#include "banks/program_table.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

#include "parameters/parameter_model.h"

namespace banks {

namespace {

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

std::optional<int> parameterNamed(const std::string& name) {
    for (int index = 0; index < kNumParams; ++index)
        if (equalIgnoringCase(name, parameters::kDescriptors[index].name)) return index;
    return std::nullopt;
}

}  // namespace

bool programsByParameter(const BankTable& table, std::vector<ParameterProgram>& programs,
                         std::string& error) {
    std::vector<int> columnParameter;
    for (const std::string& column : table.columns) {
        const std::optional<int> index = parameterNamed(column);
        if (!index) {
            error = "the column " + column + " is no parameter of the effect";
            return false;
        }
        columnParameter.push_back(*index);
    }
    programs.clear();
    for (const BankProgram& program : table.bank.programs) {
        if (programs.size() == static_cast<std::size_t>(kNumPrograms)) break;
        ParameterProgram byParameter{program.name, {}};
        std::copy(std::begin(parameters::kDefaultValues), std::end(parameters::kDefaultValues),
                  byParameter.values);
        for (std::size_t c = 0; c < columnParameter.size(); ++c)
            byParameter.values[columnParameter[c]] = program.values[c];
        programs.push_back(byParameter);
    }
    return true;
}

bool readProgramTable(const std::string& path, std::vector<ParameterProgram>& programs,
                      std::string& error) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    BankTable table;
    if (!parseBankTable(text.str(), table, error) || !programsByParameter(table, programs, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace banks
