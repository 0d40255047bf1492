// A one-line progress bar on standard error for renders long enough to wait
// for. It writes into a fixed buffer, so advancing it allocates nothing.
#pragma once

#include <cstdint>

namespace host {

class ProgressBar {
public:
    // Draws nothing unless shown; see shouldShowProgress.
    ProgressBar(std::int64_t total, bool shown);
    void advance(std::int64_t done);
    // Clears the line so that later messages start on a clean one.
    void finish();

private:
    std::int64_t total;
    bool shown;
    int drawnPercent = -1;
};

// Only a person watching a terminal wants a bar, and only when the wait is
// more than a moment.
bool shouldShowProgress(std::int64_t frames, int sampleRate);

}  // namespace host
