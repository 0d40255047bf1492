// The text form of a bank that people edit: one program a line,
//
//   unique-id  QMCR
//   version    1
//   name                     | Cutoff1 Rezo1 ...
//   Warm Sampler             | 0.85    0.00  ...
//
// '#' starts a comment line. The header row names the value columns in the
// order the plug-in numbers its parameters; every program row gives a name
// of at most 24 characters and one value per column.
#pragma once

#include <string>
#include <vector>

#include "banks/fxb_bank.h"

namespace banks {

constexpr std::size_t kMaxTableProgramName = 24;

struct BankTable {
    Bank bank;
    std::vector<std::string> columns;
};

// False with "line N: reason" when the text is not such a table.
bool parseBankTable(const std::string& text, BankTable& table, std::string& error);

}  // namespace banks
