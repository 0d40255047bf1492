#include "clap/checks.h"

#include <cstdio>

namespace clap_edition {

void reportFailedCheck(const char* condition, const char* file, int line) noexcept {
    std::fprintf(stderr, "check failed: %s (%s:%d)\n", condition, file, line);
}

}  // namespace clap_edition
