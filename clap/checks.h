// Misuse checks at the CLAP boundary, as the VST 2.4 layer has its own
// (vst/safe_assert.h): a failed check answers the neutral value instead of
// crashing the host; builds with CRUMBLER_CHECKS report the condition and
// its place on standard error, release builds stay silent.
#pragma once

namespace clap_edition {
void reportFailedCheck(const char* condition, const char* file, int line) noexcept;
}

#if defined(CRUMBLER_CHECKS)
#define CLAP_REPORT_CHECK(cond) ::clap_edition::reportFailedCheck(#cond, __FILE__, __LINE__)
#else
#define CLAP_REPORT_CHECK(cond) ((void)0)
#endif

#define CLAP_SAFE_ASSERT_RETURN(cond, neutral) \
    do {                                       \
        if (!(cond)) {                         \
            CLAP_REPORT_CHECK(cond);           \
            return neutral;                    \
        }                                      \
    } while (false)
