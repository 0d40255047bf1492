#include <poll.h>

#include "hosting/vst3/view_frame.h"

namespace host {

bool descriptorReadable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, 0) > 0 && (entry.revents & POLLIN) != 0;
}

}  // namespace host
