// Whether the test runs as a Windows program under Wine, for the few
// expectations Wine's own libraries cannot meet (its GDI+ antialiases text
// whatever it is asked, where Windows' GDI+ and cairo draw single pixels).
#pragma once

namespace testing_support {

bool runningUnderWine();

}  // namespace testing_support
