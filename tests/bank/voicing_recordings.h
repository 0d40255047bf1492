// Real recordings to hold the factory programs on, besides the signals the
// check makes: a band's mix heavy in the bass, an acoustic guitar, a dense
// electronic loop, two drum breaks and two speaking voices. None is kept in
// this repository: each is a short excerpt of a file that a Debian package
// installs under a free licence (scripts/setup-debian.sh --tests installs
// them), read where Debian puts it.
#pragma once

#include <string>
#include <vector>

#include "tests/bank/voicing_signals.h"

namespace voicing {

struct Excerpt {
    const char* path;
    double startSeconds = 0.0;
    double seconds = 0.0;  // 0: to the end of the file
};

struct Recording {
    const char* name;  // the column the check's table gives it
    const char* what;
    const char* package;  // the Debian package that installs it, and its licence
    const char* licence;
    std::vector<Excerpt> excerpts;  // in turn, a short pause between two
    double peak;                    // scaled to this, as a voice or a mix comes
};

const std::vector<Recording>& recordings();

// The excerpts at the check's rate, faded in and out, one after the other in
// both channels (a mono file in both alike) and scaled to the recording's
// peak, then silence. False, with a line naming the package that installs
// the file, when a file cannot be read.
bool loadRecording(const Recording& recording, Material& material, std::string& error);

// Samples at another rate, band-limited below the lower of the two Nyquist
// frequencies by a windowed sinc.
std::vector<float> resampled(const std::vector<float>& samples, int fromRate, int toRate);

}  // namespace voicing
