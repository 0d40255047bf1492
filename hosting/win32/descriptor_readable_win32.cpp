// A Windows view gets its window's input through the message loop: there
// are no descriptors to watch.
#include "hosting/vst3/view_frame.h"

namespace host {

bool descriptorReadable(int /*fd*/) { return false; }

}  // namespace host
