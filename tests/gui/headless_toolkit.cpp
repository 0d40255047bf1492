// Every test of a program that links this file runs the toolkit on the
// headless backend with the stand-in artwork.
#include <gtest/gtest.h>

#include "gui/headless/headless_frame.h"
#include "test_resources.h"

namespace {

class HeadlessToolkit : public ::testing::Environment {
public:
    void SetUp() override {
        gui::useBackend(&gui::headlessBackend());
        test_resources::install();
    }
};

[[maybe_unused]] const ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new HeadlessToolkit);

}  // namespace
