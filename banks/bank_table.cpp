#include "banks/bank_table.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "vst/vst_abi.h"

namespace banks {

namespace {

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

bool parseNumber(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

bool parseWhole(const std::string& word, std::int32_t& value) {
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Four printable characters, or a decimal number.
bool parseUniqueId(const std::string& word, std::int32_t& id) {
    const bool printable = word.size() == 4 && std::all_of(word.begin(), word.end(), [](char c) {
                               return c > 0x20 && c < 0x7f;
                           });
    if (printable) {
        id = vst::fourCC(word[0], word[1], word[2], word[3]);
        return true;
    }
    return parseWhole(word, id);
}

}  // namespace

bool parseBankTable(const std::string& text, BankTable& table, std::string& error) {
    BankTable parsed;
    bool haveId = false;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        const std::string content = trimmed(line);
        if (content.empty() || content[0] == '#') continue;
        const std::size_t bar = content.find('|');
        if (bar == std::string::npos) {
            const std::vector<std::string> setting = words(content);
            if (setting.size() == 2 && setting[0] == "unique-id" &&
                parseUniqueId(setting[1], parsed.bank.uniqueId)) {
                haveId = true;
            } else if (setting.size() != 2 || setting[0] != "version" ||
                       !parseWhole(setting[1], parsed.bank.effectVersion)) {
                error = where + "expected 'unique-id ID', 'version N' or 'NAME | VALUES'";
                return false;
            }
            continue;
        }
        const std::string name = trimmed(content.substr(0, bar));
        const std::vector<std::string> cells = words(content.substr(bar + 1));
        if (parsed.columns.empty()) {
            if (name != "name" || cells.empty()) {
                error = where + "the first row must be the header 'name | COLUMN ...'";
                return false;
            }
            parsed.columns = cells;
            continue;
        }
        if (name.empty() || name.size() > kMaxTableProgramName) {
            error = where + "a program name must have 1 to 24 characters";
            return false;
        }
        if (cells.size() != parsed.columns.size()) {
            error = where + "'" + name + "' has " + std::to_string(cells.size()) + " values for " +
                    std::to_string(parsed.columns.size()) + " columns";
            return false;
        }
        BankProgram program{name, {}};
        for (std::size_t c = 0; c < cells.size(); ++c) {
            float value = 0.0f;
            if (!parseNumber(cells[c], value)) {
                error = where + "'" + cells[c] + "' for " + parsed.columns[c] + " is not a number";
                return false;
            }
            program.values.push_back(value);
        }
        parsed.bank.programs.push_back(std::move(program));
    }
    if (!haveId) {
        error = "no 'unique-id' line";
        return false;
    }
    if (parsed.columns.empty()) {
        error = "no header row 'name | COLUMN ...'";
        return false;
    }
    table = std::move(parsed);
    return true;
}

}  // namespace banks
