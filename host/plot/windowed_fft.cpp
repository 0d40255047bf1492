#include "host/plot/windowed_fft.h"

#include <fftw3.h>

#include <cmath>
#include <numbers>

namespace host {

struct WindowedFft::Plan {
    explicit Plan(std::size_t size)
        : input(fftwf_alloc_real(size)),
          output(fftwf_alloc_complex(size / 2 + 1)),
          plan(fftwf_plan_dft_r2c_1d(static_cast<int>(size), input, output, FFTW_ESTIMATE)) {}
    ~Plan() {
        fftwf_destroy_plan(plan);
        fftwf_free(output);
        fftwf_free(input);
    }
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;

    float* input;
    fftwf_complex* output;
    fftwf_plan plan;
};

WindowedFft::WindowedFft(std::size_t size)
    : window(size), binPower(size / 2 + 1, 0.0), plan(std::make_unique<Plan>(size)) {
    // The periodic Hann window, whose overlapped halves sum to a constant.
    for (std::size_t n = 0; n < size; ++n)
        window[n] = static_cast<float>(
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(n) /
                                 static_cast<double>(size)));
}

WindowedFft::~WindowedFft() = default;

void WindowedFft::transform(const float* frame) {
    for (std::size_t n = 0; n < window.size(); ++n) plan->input[n] = frame[n] * window[n];
    fftwf_execute(plan->plan);
    for (std::size_t k = 0; k < binPower.size(); ++k) {
        const double re = plan->output[k][0];
        const double im = plan->output[k][1];
        binPower[k] = re * re + im * im;
    }
}

double WindowedFft::fullScalePower() const {
    const double peak = static_cast<double>(window.size()) / 4.0;
    return peak * peak;
}

}  // namespace host
