// The one message between the parts: the processor tells the controller the
// sample rate it was set up with, which the Freq texts are computed at.
#pragma once

#include "vst3/abi/vst3_editing.h"
#include "vst3/abi/vst3_messages.h"

namespace crumbler_vst3 {

constexpr const char* kRateMessage = "Crumbler2.sampleRate";
constexpr const char* kRateAttribute = "rate";
// What the controller computes with until it hears otherwise, as the VST 2.4
// edition does until its host sets a rate.
constexpr double kDefaultRate = 44100.0;

// [UI] Sends rate to peer through a message the host makes; nothing when
// either is missing.
void sendRate(vst3::IHostApplication* host, vst3::IConnectionPoint* peer, double rate);

// The rate message carries, if message is one.
bool readRate(vst3::IMessage* message, double& rate);

}  // namespace crumbler_vst3
