// Sees every error box, caption and text, in the order they were shown,
// instead of the screen.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/message_box.h"

namespace testing_support {

struct ShownBox {
    std::string caption;
    std::string text;
    bool operator==(const ShownBox&) const = default;
};

class BoxRecorder {
public:
    BoxRecorder() { platform::setErrorBoxSinkForTesting(&BoxRecorder::record, this); }
    ~BoxRecorder() { platform::setErrorBoxSinkForTesting(nullptr, nullptr); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<ShownBox> boxes;

private:
    static void record(void* self, const char* caption, const char* text) {
        static_cast<BoxRecorder*>(self)->boxes.push_back({caption, text});
    }
};

}  // namespace testing_support
