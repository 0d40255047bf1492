// The main of every test program: GoogleTest's, inside an isolated environment.
#include <gtest/gtest.h>

#include "tests/support/isolated_environment.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const testing_support::IsolatedEnvironment environment;
    return RUN_ALL_TESTS();
}
