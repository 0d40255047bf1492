// The bundle's Contents/Resources/moduleinfo.json: the factory's facts and
// classes as the factory answers them (class_facts.h), for hosts that read
// them without loading the module.
#pragma once

#include <string>

namespace crumbler_vst3 {

std::string moduleInfoJson();

}  // namespace crumbler_vst3
