// The check every voicing of the factory bank must pass: each program renders
// every material (the signals the check makes and real recordings) and a
// quiet hiss through a fresh instance of the plug-in, and is measured the way
// a sound designer would listen to it. Level is loudness (loudness.h).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "banks/bank_table.h"
#include "hosting/hosted_effect.h"
#include "tests/bank/voicing_signals.h"

namespace voicing {

// Material the check has not seen lands within 3 dB when every material it
// holds lands within 2.5.
struct Limits {
    double silenceDbfs = -80.0;     // output RMS from half a second after a signal ends
    double quietDbfs = -40.0;       // output RMS, DC included, for noise at -60 dBFS RMS
    double addedDc = 0.003;         // output mean beyond the input's own, on any material
    double loudnessChangeDb = 2.5;  // output loudness against input loudness, either way
    double nearestDb = 1.0;         // least spectral distance to any other program
    double clippedShare = 0.2;      // share of output samples at full scale, on any material
};
inline constexpr Limits kLimits;

struct MaterialMeasure {
    double loudnessChangeDb = 0.0;
    // The output's mean beyond the span from zero to the input's mean, in the
    // channel where it is largest: taking a recording's offset away adds none.
    double addedDc = 0.0;
    double clippedShare = 0.0;
    double silenceDbfs = 0.0;
};

struct ProgramMeasure {
    std::string name;
    std::vector<MaterialMeasure> materials;  // in the order of the materials measured
    double silenceDbfs = 0.0;                // the loudest tail over the materials
    double quietDbfs = 0.0;
    std::int64_t nonFinite = 0;   // output samples over all signals
    std::vector<double> bandsDb;  // third-octave levels of the output of the spectrum material
    // Mean absolute difference of bandsDb to the closest other program.
    std::size_t nearest = 0;
    double nearestDb = std::numeric_limits<double>::infinity();
};

using EffectMaker = std::function<std::unique_ptr<host::HostedEffect>()>;

// Values in the plug-in's parameter order, set as the bank reader sets them.
ProgramMeasure measureProgram(const std::string& name, const std::vector<float>& values,
                              const std::vector<Material>& materials,
                              const EffectMaker& makeEffect);
// Every program of the table, each with its nearest neighbour found.
std::vector<ProgramMeasure> measureBank(const banks::BankTable& table,
                                        const std::vector<Material>& materials,
                                        const EffectMaker& makeEffect);

// The signals the check makes and every recording that can be read; a line
// for each recording that cannot, naming the package to install.
std::vector<Material> allMaterials(std::vector<std::string>& missing);

// Mean absolute difference of two programs' third-octave spectra in dB.
double spectralDistanceDb(const ProgramMeasure& a, const ProgramMeasure& b);

// The limits a program breaks: the names of the materials whose loudness it
// changes too far, then those of the table's other columns; empty when it
// keeps every one.
std::vector<std::string> brokenLimits(const ProgramMeasure& program,
                                      const std::vector<Material>& materials,
                                      const Limits& limits = kLimits);

// Two tables of one row a program, a star after every value beyond its
// limit: the loudness change on each material with the other limits, then
// the DC added on each material.
std::string formatTable(const std::vector<ProgramMeasure>& programs,
                        const std::vector<Material>& materials, const Limits& limits = kLimits);

}  // namespace voicing
