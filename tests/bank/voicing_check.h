// The check every voicing of the factory bank must pass: each program renders
// the speech-like, music-like and quiet signals through a fresh instance of
// the plug-in and is measured the way a sound designer would listen to it.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "banks/bank_table.h"
#include "hosting/hosted_effect.h"

namespace voicing {

struct Limits {
    double silenceDbfs = -80.0;  // output RMS from half a second after a signal ends
    double quietDbfs = -40.0;    // output RMS, DC included, for noise at -60 dBFS RMS
    double addedDc = 0.005;      // output mean minus input mean on the music
    double levelChangeDb = 3.0;  // output RMS against input RMS, DC removed, either way
    double nearestDb = 1.0;      // least spectral distance to any other program
    double clippedShare = 0.2;   // share of the music's output samples at full scale
};
inline constexpr Limits kLimits;

struct ProgramMeasure {
    std::string name;
    double speechChangeDb = 0.0, musicChangeDb = 0.0;
    double silenceDbfs = 0.0;  // the louder tail of the speech and the music
    double quietDbfs = 0.0;
    double addedDc = 0.0;         // on the music, in the channel where it is largest
    double clippedShare = 0.0;    // on the music
    std::int64_t nonFinite = 0;   // output samples over all signals
    std::vector<double> bandsDb;  // third-octave levels of the music's output
    // Mean absolute difference of bandsDb to the closest other program.
    std::size_t nearest = 0;
    double nearestDb = std::numeric_limits<double>::infinity();
};

using EffectMaker = std::function<std::unique_ptr<host::HostedEffect>()>;

// Values in the plug-in's parameter order, set as the bank reader sets them.
ProgramMeasure measureProgram(const std::string& name, const std::vector<float>& values,
                              const EffectMaker& makeEffect);
// Every program of the table, each with its nearest neighbour found.
std::vector<ProgramMeasure> measureBank(const banks::BankTable& table,
                                        const EffectMaker& makeEffect);

// Mean absolute difference of two programs' third-octave spectra in dB.
double spectralDistanceDb(const ProgramMeasure& a, const ProgramMeasure& b);

// The limits a program breaks, by the names of the table's columns; empty
// when it keeps every one.
std::vector<std::string> brokenLimits(const ProgramMeasure& program,
                                      const Limits& limits = kLimits);

// One row a program, a star after every value beyond its limit.
std::string formatTable(const std::vector<ProgramMeasure>& programs,
                        const Limits& limits = kLimits);

}  // namespace voicing
