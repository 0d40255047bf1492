// crumbler-lv2-turtle TABLE FOLDER MINOR MICRO
// Writes the Turtle of the LV2 bundle into FOLDER: manifest.ttl, the plug-in's
// description and the presets, one for each program of the factory bank
// table TABLE (resources/factory-bank.txt). MINOR and MICRO are the
// product's version.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/bank_table.h"
#include "lv2/turtle/bundle_turtle.h"
#include "parameters/parameter_model.h"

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

// The table's programs with their values by parameter, whatever the order of
// its columns; a parameter without a column keeps its default. The effect
// has kNumPrograms programs: the same number of presets at most.
bool readPresets(const std::string& path, std::vector<crumbler_lv2::Preset>& presets,
                 std::string& error) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    host::BankTable table;
    if (!host::parseBankTable(text.str(), table, error)) {
        error = path + ": " + error;
        return false;
    }
    std::vector<int> columnParameter;
    for (const std::string& column : table.columns) {
        const std::optional<int> index = parameterNamed(column);
        if (!index) {
            error = path + ": the column " + column + " is no parameter of the effect";
            return false;
        }
        columnParameter.push_back(*index);
    }
    for (const host::BankProgram& program : table.bank.programs) {
        if (presets.size() == static_cast<std::size_t>(kNumPrograms)) break;
        crumbler_lv2::Preset preset{program.name, {}};
        std::copy(std::begin(parameters::kDefaultValues), std::end(parameters::kDefaultValues),
                  preset.values);
        for (std::size_t c = 0; c < columnParameter.size(); ++c)
            preset.values[columnParameter[c]] = program.values[c];
        presets.push_back(preset);
    }
    return true;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) std::fprintf(stderr, "crumbler-lv2-turtle: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: crumbler-lv2-turtle TABLE FOLDER MINOR MICRO\n", stderr);
        return 2;
    }
    const std::string folder = argv[2];
    const crumbler_lv2::Version version{std::atoi(argv[3]), std::atoi(argv[4])};
    std::vector<crumbler_lv2::Preset> presets;
    std::string error;
    if (!readPresets(argv[1], presets, error)) {
        std::fprintf(stderr, "crumbler-lv2-turtle: %s\n", error.c_str());
        return 1;
    }
    const bool written =
        writeFile(folder + "/manifest.ttl",
                  crumbler_lv2::manifestTurtle(version, presets.size())) &&
        writeFile(folder + "/" + crumbler_lv2::kPluginFile, crumbler_lv2::pluginTurtle()) &&
        writeFile(folder + "/" + crumbler_lv2::kPresetsFile, crumbler_lv2::presetsTurtle(presets));
    return written ? 0 : 1;
}
