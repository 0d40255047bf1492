#include "parameters/parameter_parse.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "parameters/parameter_model.h"

namespace parameters {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

bool sameWord(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The text without the parameter's unit label at its end, if it has one.
std::string_view withoutLabel(std::string_view text, const char* label) {
    const std::string_view unit = label;
    if (!unit.empty() && text.size() >= unit.size() &&
        sameWord(text.substr(text.size() - unit.size()), unit))
        text.remove_suffix(unit.size());
    return trimmed(text);
}

// A finite decimal number and nothing else, read the same in every locale.
std::optional<double> numberIn(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double number = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

float normalized(double value) { return static_cast<float>(std::clamp(value, 0.0, 1.0)); }

// The largest value below 1, and a value that shows as 0 percent without
// being 0.
const float kBelowOne = std::nextafter(1.0f, 0.0f);
constexpr float kSmallestPercent = 0.001f;

// The first of the choices the text names, in long or short form.
struct Choice {
    const char* longForm;
    const char* shortForm;
    float value;
};

std::optional<float> choiceIn(std::string_view text, std::initializer_list<Choice> choices) {
    for (const Choice& choice : choices)
        if (sameWord(text, choice.longForm) || sameWord(text, choice.shortForm))
            return choice.value;
    return std::nullopt;
}

// "Off" for the end at which the stage does nothing, else a number; a
// number never means Off, so one that would gets the nearest value that
// shows a number (nearOff).
std::optional<float> offOr(std::string_view text, float offValue, float nearOff,
                           std::optional<float> (*fromNumber)(double, float), float sampleRate) {
    if (sameWord(text, "Off")) return offValue;
    const std::optional<double> number = numberIn(text);
    if (!number) return std::nullopt;
    const std::optional<float> value = fromNumber(*number, sampleRate);
    return value == offValue ? nearOff : value;
}

std::optional<float> percent(double number, float) { return normalized(number / 100.0); }

std::optional<float> bits(double number, float) { return normalized((number - 2.0) / 30.0); }

// The text shows floor(rate / divisor); a divisor half a hertz short of the
// one typed shows exactly the hertz typed.
std::optional<float> freq(double hertz, float sampleRate) {
    if (hertz <= 0.0) return 0.0f;
    const double divisor = static_cast<double>(sampleRate) / (std::floor(hertz) + 0.5);
    return normalized(1.0 - (divisor - 1.0) / 49.0);
}

// "DRY:WET", or the wet share alone; the text shows the wet share's whole
// part, so the middle of that whole shows it.
std::optional<float> mix(std::string_view text) {
    const std::size_t colon = text.find(':');
    const std::optional<double> wet =
        numberIn(colon == std::string_view::npos ? text : trimmed(text.substr(colon + 1)));
    if (!wet) return std::nullopt;
    if (colon != std::string_view::npos && !numberIn(trimmed(text.substr(0, colon))))
        return std::nullopt;
    if (*wet >= 100.0) return 1.0f;
    return normalized((std::floor(*wet) + 0.5) / 100.0);
}

std::optional<float> valueOf(int index, std::string_view text, float sampleRate) {
    switch (index) {
        case kCutoff1:
        case kRezo1:
        case kCutoff2:
        case kRezo2: {
            const std::optional<double> number = numberIn(text);
            if (!number) return std::nullopt;
            return percent(*number, sampleRate);
        }
        case kBits: return offOr(text, 1.0f, kBelowOne, bits, sampleRate);
        case kFreq: return offOr(text, 1.0f, kBelowOne, freq, sampleRate);
        case kMix: return mix(text);
        case kFiltTyp1:
        case kFiltTyp2: return choiceIn(text, {{"LP", "LP", 0.0f}, {"HP", "HP", 1.0f}});
        case kInterpol: return offOr(text, 0.0f, kSmallestPercent, percent, sampleRate);
        case kIPolType:
            return choiceIn(text,
                            {{"Lin", "Lin", 0.0f}, {"Spline", "Spl", 0.5f}, {"Sin", "Sin", 1.0f}});
        case kRedType: return choiceIn(text, {{"Redu", "RE", 0.0f}, {"Hard", "HD", 1.0f}});
        default: return std::nullopt;
    }
}

}  // namespace

bool parseText(int index, const char* text, float sampleRate, float& value) {
    if (!isValidIndex(index) || text == nullptr) return false;
    const std::optional<float> parsed =
        valueOf(index, withoutLabel(trimmed(text), kDescriptors[index].label), sampleRate);
    if (!parsed) return false;
    value = *parsed;
    return true;
}

}  // namespace parameters
