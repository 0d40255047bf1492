// A bank table's programs as the effect numbers its parameters, whatever the
// order of the table's columns: what the editions that carry the factory
// programs inside (the LV2 presets, the core's compiled-in programs) are
// written from.
#pragma once

#include <string>
#include <vector>

#include "banks/bank_table.h"
#include "parameters/parameters.h"

namespace banks {

struct ParameterProgram {
    std::string name;
    float values[kNumParams];  // by parameter index
};

// The table's programs, at most kNumPrograms; a parameter without a column
// keeps its default. False with a reason when a column names no parameter.
bool programsByParameter(const BankTable& table, std::vector<ParameterProgram>& programs,
                         std::string& error);

// Reads and parses the table file at path, then as above; the reason names
// the file.
bool readProgramTable(const std::string& path, std::vector<ParameterProgram>& programs,
                      std::string& error);

}  // namespace banks
