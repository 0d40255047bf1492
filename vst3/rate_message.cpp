#include "vst3/rate_message.h"

#include <cmath>
#include <cstring>

namespace crumbler_vst3 {

void sendRate(vst3::IHostApplication* host, vst3::IConnectionPoint* peer, double rate) {
    if (host == nullptr || peer == nullptr) return;
    // The interface's createInstance takes its identifiers as writable bytes.
    vst3::Uid cid = vst3::IMessage::iid;
    vst3::Uid iid = vst3::IMessage::iid;
    void* made = nullptr;
    if (host->createInstance(cid.bytes, iid.bytes, &made) != vst3::kResultOk || made == nullptr)
        return;
    auto* message = static_cast<vst3::IMessage*>(made);
    message->setMessageID(kRateMessage);
    if (vst3::IAttributeList* attributes = message->getAttributes()) {
        attributes->setFloat(kRateAttribute, rate);
        peer->notify(message);
    }
    message->release();
}

bool readRate(vst3::IMessage* message, double& rate) {
    if (message == nullptr) return false;
    const char* id = message->getMessageID();
    if (id == nullptr || std::strcmp(id, kRateMessage) != 0) return false;
    vst3::IAttributeList* attributes = message->getAttributes();
    double read = 0.0;
    if (attributes == nullptr || attributes->getFloat(kRateAttribute, read) != vst3::kResultOk)
        return false;
    if (!std::isfinite(read) || read <= 0.0) return false;
    rate = read;
    return true;
}

}  // namespace crumbler_vst3
