// The module's factory: its facts and its two classes, the processor and
// the controller (class_facts.h). One object for the module's life: the
// references hosts take and give back change nothing.
#pragma once

#include "vst3/abi/vst3_base.h"

namespace crumbler_vst3 {

class Factory final : public vst3::IPluginFactory3 {
public:
    // FUnknown
    vst3::TResult VST3_CALL queryInterface(const char* wanted, void** obj) override;
    vst3::UInt32 VST3_CALL addRef() override { return 1; }
    vst3::UInt32 VST3_CALL release() override { return 1; }

    // IPluginFactory
    vst3::TResult VST3_CALL getFactoryInfo(vst3::PFactoryInfo* info) override;
    vst3::Int32 VST3_CALL countClasses() override;
    vst3::TResult VST3_CALL getClassInfo(vst3::Int32 index, vst3::PClassInfo* info) override;
    // A new processor or controller, one reference for the caller.
    vst3::TResult VST3_CALL createInstance(vst3::FIDString cid, vst3::FIDString interfaceId,
                                           void** obj) override;

    // IPluginFactory2
    vst3::TResult VST3_CALL getClassInfo2(vst3::Int32 index, vst3::PClassInfo2* info) override;

    // IPluginFactory3
    vst3::TResult VST3_CALL getClassInfoUnicode(vst3::Int32 index,
                                                vst3::PClassInfoW* info) override;
    // The classes need nothing of the host's context.
    vst3::TResult VST3_CALL setHostContext(vst3::FUnknown* context) override;
};

// [any] The module's one factory.
Factory& moduleFactory();

}  // namespace crumbler_vst3
