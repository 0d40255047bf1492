#include "host/render/progress_bar.h"

#include <unistd.h>

#include <cstdio>

namespace host {

namespace {

constexpr int kBarWidth = 40;
constexpr std::int64_t kSecondsWorthWaitingFor = 5;

}  // namespace

ProgressBar::ProgressBar(std::int64_t totalFrames, bool show)
    : total(totalFrames), shown(show && totalFrames > 0) {}

void ProgressBar::advance(std::int64_t done) {
    if (!shown) return;
    const int percent = static_cast<int>(done * 100 / total);
    if (percent == drawnPercent) return;
    drawnPercent = percent;
    char line[kBarWidth + 32];
    int length = std::snprintf(line, sizeof line, "\rrendering [");
    const int filled = percent * kBarWidth / 100;
    for (int i = 0; i < kBarWidth; ++i) line[length++] = i < filled ? '#' : '.';
    length += std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length),
                            "] %3d%%", percent);
    std::fwrite(line, 1, static_cast<std::size_t>(length), stderr);
}

void ProgressBar::finish() {
    if (!shown || drawnPercent < 0) return;
    std::fprintf(stderr, "\r%*s\r", kBarWidth + 20, "");
    drawnPercent = -1;
}

bool shouldShowProgress(std::int64_t frames, int sampleRate) {
    return ::isatty(STDERR_FILENO) == 1 && frames > kSecondsWorthWaitingFor * sampleRate;
}

}  // namespace host
