#include "tests/bank/voicing_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/plot/frequency_analysis.h"
#include "tests/bank/loudness.h"
#include "tests/bank/voicing_recordings.h"

namespace voicing {

namespace {

constexpr vst::Int32 kBlock = 512;
constexpr double kTailSkipSeconds = 0.5;
constexpr std::size_t kSpectrumFrame = 16384;
// Third-octave bands with centres 1 kHz * 2^(n/3), from 25 Hz to 20 kHz.
constexpr int kLowestBand = -16, kHighestBand = 13;
// Bands quieter than this count as this loud: differences far below the music
// are not differences anyone hears.
constexpr double kBandFloorDb = -90.0;

struct Rendered {
    std::vector<float> left, right;
};

Rendered render(const TestSignal& signal, const std::vector<float>& values,
                const EffectMaker& makeEffect) {
    std::unique_ptr<host::HostedEffect> effect = makeEffect();
    for (std::size_t i = 0; i < values.size(); ++i)
        effect->setParameter(static_cast<vst::Int32>(i), values[i]);
    std::vector<float> left = signal.left, right = signal.right;
    Rendered out{std::vector<float>(left.size()), std::vector<float>(right.size())};
    for (std::size_t start = 0; start < left.size(); start += kBlock) {
        const auto frames =
            static_cast<vst::Int32>(std::min<std::size_t>(kBlock, left.size() - start));
        float* inputs[] = {left.data() + start, right.data() + start};
        float* outputs[] = {out.left.data() + start, out.right.data() + start};
        effect->processReplacing(inputs, outputs, frames);
    }
    return out;
}

double decibels(double ratio) {
    return ratio > 0.0 ? 20.0 * std::log10(ratio) : -std::numeric_limits<double>::infinity();
}

double mean(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t n = from; n < to; ++n) sum += static_cast<double>(samples[n]);
    return to > from ? sum / static_cast<double>(to - from) : 0.0;
}

// RMS over both channels, DC included.
double rms(const std::vector<float>& left, const std::vector<float>& right, std::size_t from,
           std::size_t to) {
    double sum = 0.0;
    for (const std::vector<float>* channel : {&left, &right})
        for (std::size_t n = from; n < to; ++n)
            sum += static_cast<double>((*channel)[n]) * static_cast<double>((*channel)[n]);
    return to > from ? std::sqrt(sum / (2.0 * static_cast<double>(to - from))) : 0.0;
}

std::int64_t countNonFinite(const Rendered& out) {
    std::int64_t count = 0;
    for (const std::vector<float>* channel : {&out.left, &out.right})
        count += std::count_if(channel->begin(), channel->end(),
                               [](float value) { return !std::isfinite(value); });
    return count;
}

// Non-finite samples count as silence here; they are counted apart.
void zeroNonFinite(Rendered& out) {
    for (std::vector<float>* channel : {&out.left, &out.right})
        for (float& value : *channel)
            if (!std::isfinite(value)) value = 0.0f;
}

double tailDbfs(const TestSignal& in, const Rendered& out) {
    const auto from = in.signalFrames + static_cast<std::size_t>(kTailSkipSeconds * kRate);
    return decibels(rms(out.left, out.right, from, out.left.size()));
}

// What the output's mean has beyond the span from zero to the input's mean.
double addedOffset(double input, double output) {
    return output - std::clamp(output, std::min(0.0, input), std::max(0.0, input));
}

MaterialMeasure measureMaterial(const TestSignal& in, const Rendered& out) {
    MaterialMeasure measure;
    const std::size_t end = in.signalFrames;
    measure.loudnessChangeDb = integratedLoudness(out.left, out.right, end, kRate) -
                               integratedLoudness(in.left, in.right, end, kRate);
    const double dcLeft = addedOffset(mean(in.left, 0, end), mean(out.left, 0, end));
    const double dcRight = addedOffset(mean(in.right, 0, end), mean(out.right, 0, end));
    measure.addedDc = std::fabs(dcLeft) >= std::fabs(dcRight) ? dcLeft : dcRight;
    std::size_t clipped = 0;
    for (const std::vector<float>* channel : {&out.left, &out.right})
        clipped += static_cast<std::size_t>(
            std::count_if(channel->begin(), channel->begin() + static_cast<std::ptrdiff_t>(end),
                          [](float value) { return std::fabs(value) >= 0.999f; }));
    measure.clippedShare = static_cast<double>(clipped) / (2.0 * static_cast<double>(end));
    measure.silenceDbfs = tailDbfs(in, out);
    return measure;
}

std::vector<double> thirdOctaveBandsDb(const Rendered& out, std::size_t frames) {
    host::AveragedSpectrum spectrum(kSpectrumFrame);
    spectrum.add(0, out.left.data(), frames);
    spectrum.add(1, out.right.data(), frames);
    spectrum.finish();
    const std::vector<double>& power = spectrum.powerPerBin();
    // A full-scale sine reads 0 dB in its band: the Hann window spreads its
    // power over bins that sum to 1.5 times the peak's.
    const double fullScale = static_cast<double>(kSpectrumFrame) / 4.0;
    const double sineBandPower = 1.5 * fullScale * fullScale;
    const double binHertz = static_cast<double>(kRate) / static_cast<double>(kSpectrumFrame);
    std::vector<double> bands;
    for (int n = kLowestBand; n <= kHighestBand; ++n) {
        const double centre = 1000.0 * std::pow(2.0, n / 3.0);
        const double low = centre * std::pow(2.0, -1.0 / 6.0),
                     high = centre * std::pow(2.0, 1.0 / 6.0);
        double sum = 0.0;
        for (std::size_t k = 0; k < power.size(); ++k) {
            const double hertz = static_cast<double>(k) * binHertz;
            if (hertz >= low && hertz < high) sum += power[k];
        }
        bands.push_back(
            std::max(kBandFloorDb, 10.0 * std::log10(std::max(sum, 1e-300) / sineBandPower)));
    }
    return bands;
}

std::string number(double value, int digits) {
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Digital silence, or the anti-denormal offset far below anything heard.
    if (value < -200.0) return "<-200";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

std::string column(const std::string& text, int width, bool broken) {
    std::string cell = text + (broken ? "*" : " ");
    if (static_cast<int>(cell.size()) < width)
        cell.insert(0, static_cast<std::size_t>(width) - cell.size(), ' ');
    return cell;
}

std::string leftColumn(const std::string& text, int width) {
    std::string cell = text;
    if (static_cast<int>(cell.size()) < width)
        cell.append(static_cast<std::size_t>(width) - cell.size(), ' ');
    return cell;
}

bool has(const std::vector<std::string>& broken, const char* name) {
    return std::find(broken.begin(), broken.end(), name) != broken.end();
}

}  // namespace

ProgramMeasure measureProgram(const std::string& name, const std::vector<float>& values,
                              const std::vector<Material>& materials,
                              const EffectMaker& makeEffect) {
    static const TestSignal quiet = quietNoise();
    ProgramMeasure measure;
    measure.name = name;
    measure.silenceDbfs = -std::numeric_limits<double>::infinity();
    for (const Material& material : materials) {
        Rendered out = render(material.signal, values, makeEffect);
        measure.nonFinite += countNonFinite(out);
        zeroNonFinite(out);
        measure.materials.push_back(measureMaterial(material.signal, out));
        measure.silenceDbfs = std::max(measure.silenceDbfs, measure.materials.back().silenceDbfs);
        if (material.spectrum)
            measure.bandsDb = thirdOctaveBandsDb(out, material.signal.signalFrames);
    }
    Rendered hiss = render(quiet, values, makeEffect);
    measure.nonFinite += countNonFinite(hiss);
    zeroNonFinite(hiss);
    measure.quietDbfs = decibels(rms(hiss.left, hiss.right, 0, hiss.left.size()));
    return measure;
}

std::vector<ProgramMeasure> measureBank(const banks::BankTable& table,
                                        const std::vector<Material>& materials,
                                        const EffectMaker& makeEffect) {
    std::vector<ProgramMeasure> measures;
    for (const banks::BankProgram& program : table.bank.programs)
        measures.push_back(measureProgram(program.name, program.values, materials, makeEffect));
    for (std::size_t i = 0; i < measures.size(); ++i) {
        for (std::size_t j = 0; j < measures.size(); ++j) {
            if (i == j) continue;
            const double distance = spectralDistanceDb(measures[i], measures[j]);
            if (distance < measures[i].nearestDb) {
                measures[i].nearestDb = distance;
                measures[i].nearest = j;
            }
        }
    }
    return measures;
}

std::vector<Material> allMaterials(std::vector<std::string>& missing) {
    std::vector<Material> materials = syntheticMaterials();
    for (const Recording& recording : recordings()) {
        Material material;
        std::string error;
        if (loadRecording(recording, material, error))
            materials.push_back(std::move(material));
        else
            missing.push_back(error);
    }
    return materials;
}

double spectralDistanceDb(const ProgramMeasure& a, const ProgramMeasure& b) {
    double sum = 0.0;
    for (std::size_t k = 0; k < a.bandsDb.size(); ++k)
        sum += std::fabs(a.bandsDb[k] - b.bandsDb[k]);
    return sum / static_cast<double>(a.bandsDb.size());
}

std::vector<std::string> brokenLimits(const ProgramMeasure& program,
                                      const std::vector<Material>& materials,
                                      const Limits& limits) {
    std::vector<std::string> broken;
    bool dc = false, clip = false;
    for (std::size_t m = 0; m < program.materials.size(); ++m) {
        const MaterialMeasure& measure = program.materials[m];
        if (std::fabs(measure.loudnessChangeDb) > limits.loudnessChangeDb)
            broken.push_back(materials[m].name);
        dc = dc || std::fabs(measure.addedDc) > limits.addedDc;
        clip = clip || measure.clippedShare > limits.clippedShare;
    }
    if (program.silenceDbfs > limits.silenceDbfs) broken.emplace_back("silence");
    if (program.quietDbfs > limits.quietDbfs) broken.emplace_back("quiet");
    if (dc) broken.emplace_back("DC");
    if (clip) broken.emplace_back("clip");
    if (program.nearestDb < limits.nearestDb) broken.emplace_back("nearest");
    if (program.nonFinite > 0) broken.emplace_back("non-finite");
    return broken;
}

std::string formatTable(const std::vector<ProgramMeasure>& programs,
                        const std::vector<Material>& materials, const Limits& limits) {
    constexpr int kMaterialWidth = 9;
    std::string names, units;
    for (const Material& material : materials) {
        names += column(material.name, kMaterialWidth, false);
        units += column("", kMaterialWidth, false);
    }
    std::string levels =
        "Loudness change in dB (K-weighted, gated), tails, quiet input, clipping and the "
        "nearest program\n #  program                 " +
        names + "  silence   quiet   clip  nearest program           dist\n" +
        "                            " + units +
        "     dBFS    dBFS      %                            dB\n";
    std::string offsets =
        "DC added beyond the input's own offset\n #  program                 " + names + "\n";
    levels += "    the input, LKFS             ";
    for (const Material& material : materials)
        levels += column(number(integratedLoudness(material.signal.left, material.signal.right,
                                                   material.signal.signalFrames, kRate),
                                1),
                         kMaterialWidth, false);
    levels += "\n";
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const ProgramMeasure& p = programs[i];
        const std::vector<std::string> broken = brokenLimits(p, materials, limits);
        char index[32];
        std::snprintf(index, sizeof index, "%2zu  ", i);
        std::string levelRow = index + leftColumn(p.name, 24);
        std::string offsetRow = levelRow;
        double clipped = 0.0;
        for (const MaterialMeasure& m : p.materials) {
            levelRow += column(number(m.loudnessChangeDb, 1), kMaterialWidth,
                               std::fabs(m.loudnessChangeDb) > limits.loudnessChangeDb);
            offsetRow +=
                column(number(m.addedDc, 4), kMaterialWidth, std::fabs(m.addedDc) > limits.addedDc);
            clipped = std::max(clipped, m.clippedShare);
        }
        levelRow +=
            column(number(p.silenceDbfs, 1), 9, has(broken, "silence")) +
            column(number(p.quietDbfs, 1), 8, has(broken, "quiet")) +
            column(number(100.0 * clipped, 1), 7, has(broken, "clip")) + "  " +
            leftColumn(
                p.nearest < programs.size() && i != p.nearest ? programs[p.nearest].name : "-",
                24) +
            column(number(p.nearestDb, 2), 7, has(broken, "nearest"));
        if (p.nonFinite > 0) levelRow += "  " + std::to_string(p.nonFinite) + " non-finite*";
        levels += levelRow + "\n";
        offsets += offsetRow + "\n";
    }
    return levels + "\n" + offsets;
}

}  // namespace voicing
