// One real-input transform of a fixed power-of-two size, through FFTW, of a
// frame weighted by the periodic Hann window the plots analyse with.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace host {

class WindowedFft {
public:
    explicit WindowedFft(std::size_t size);
    ~WindowedFft();
    WindowedFft(const WindowedFft&) = delete;
    WindowedFft& operator=(const WindowedFft&) = delete;

    std::size_t size() const { return window.size(); }
    // Windows size() samples and transforms them; power() then holds the
    // squared magnitudes of bins 0 to size()/2.
    void transform(const float* frame);
    const std::vector<double>& power() const { return binPower; }
    // What a full-scale sine centred on a bin puts into that bin: a sine of
    // amplitude A through a Hann window of N samples peaks at A * N / 4.
    double fullScalePower() const;

private:
    std::vector<float> window;
    std::vector<double> binPower;
    struct Plan;
    std::unique_ptr<Plan> plan;
};

}  // namespace host
