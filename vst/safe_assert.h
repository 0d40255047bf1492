// Misuse checks at the host boundary. A failed check answers the neutral
// value instead of crashing the host; builds with CRUMBLER_CHECKS report the
// condition and its place on standard error, release builds stay silent.
#pragma once

namespace vst {
void reportFailedCheck(const char* condition, const char* file, int line) noexcept;
}

#if defined(CRUMBLER_CHECKS)
#define VST_REPORT_CHECK(cond) ::vst::reportFailedCheck(#cond, __FILE__, __LINE__)
#else
#define VST_REPORT_CHECK(cond) ((void)0)
#endif

#define VST_SAFE_ASSERT_RETURN(cond, neutral) \
    do {                                      \
        if (!(cond)) {                        \
            VST_REPORT_CHECK(cond);           \
            return neutral;                   \
        }                                     \
    } while (false)
