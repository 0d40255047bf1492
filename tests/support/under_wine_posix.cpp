/*
 * Answers no without looking, for builds that are not Windows programs.
 */
#include "tests/support/under_wine.h"

namespace testing_support {

bool runningUnderWine() { return false; }

}  // namespace testing_support
