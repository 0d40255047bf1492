// crumbler-lv2-turtle TABLE FOLDER
// Writes the Turtle of the LV2 bundle into FOLDER: manifest.ttl, the plug-in's
// description and the presets, one for each program of the factory bank
// table TABLE (resources/factory-bank.txt). The version is the product's
// (core/version.h).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "banks/program_table.h"
#include "core/version.h"
#include "lv2/turtle/bundle_turtle.h"

namespace {

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) std::fprintf(stderr, "crumbler-lv2-turtle: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: crumbler-lv2-turtle TABLE FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[2];
    const crumbler_lv2::Version version =
        crumbler_lv2::releaseVersion(core::kVersionMinor, core::kVersionPatch);
    std::vector<crumbler_lv2::Preset> presets;
    std::string error;
    if (!banks::readProgramTable(argv[1], presets, error)) {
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
