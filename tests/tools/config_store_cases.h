// What the configuration store tests ask for and expect to see, shared by
// the tests on every system and those of the registry's files.
#pragma once

#include <cstddef>

#include "tests/support/box_recorder.h"

namespace config_store_test {

using testing_support::ShownBox;

constexpr const char* kKey = "SOFTWARE\\quillmoor\\Crumbler2";
constexpr const char* kIdentifier = "com.quillmoor.Crumbler2";
constexpr const char* kCaption = "Crumbler 2.1: Load Error";
const ShownBox kRegistryBox{kCaption,
                            "Registry key could not be opened.\nPlease backup your settings and "
                            "reinstall."};
const ShownBox kWriteBox{"Error",
                         "Configuration could not be written.\nPlease contact support for help."};

constexpr std::size_t kPathBuffer = 256;

}  // namespace config_store_test
