#include "vst3/factory.h"

#include <cstring>
#include <iterator>

#include "core/identity.h"
#include "vst3/abi/vst3_object.h"
#include "vst3/abi/vst3_text.h"
#include "vst3/class_facts.h"
#include "vst3/controller.h"
#include "vst3/processor.h"

namespace crumbler_vst3 {

namespace {

const ClassFacts* classAt(vst3::Int32 index) {
    if (index < 0 || index >= static_cast<vst3::Int32>(std::size(kClasses))) return nullptr;
    return &kClasses[index];
}

// The first three fields of every form of class record.
template <typename Record>
void fillCommon(Record& info, const ClassFacts& facts) {
    const vst3::Uid cid = vst3::uidFromPrinted(facts.id);
    std::memcpy(info.cid, cid.bytes, sizeof info.cid);
    info.cardinality = vst3::PClassInfo::kManyInstances;
    vst3::copyToAscii(info.category, sizeof info.category, facts.category);
}

// A new object of the class, as the interface asked, with one reference.
template <typename Made>
vst3::TResult offer(Made* made, vst3::FIDString interfaceId, void** obj) {
    const vst3::TResult result = made->queryInterface(interfaceId, obj);
    made->release();  // the query took the caller's reference, or the object goes
    return result;
}

}  // namespace

Factory& moduleFactory() {
    static Factory factory;
    return factory;
}

vst3::TResult Factory::queryInterface(const char* wanted, void** obj) {
    return vst3::lookUpInterface(wanted, obj,
                                 {{vst3::FUnknown::iid, this},
                                  {vst3::IPluginFactory::iid, this},
                                  {vst3::IPluginFactory2::iid, this},
                                  {vst3::IPluginFactory3::iid, this}});
}

vst3::TResult Factory::getFactoryInfo(vst3::PFactoryInfo* info) {
    if (info == nullptr) return vst3::kInvalidArgument;
    *info = {};
    vst3::copyToAscii(info->vendor, sizeof info->vendor, core::kVendor);
    vst3::copyToAscii(info->url, sizeof info->url, core::kVendorUrl);
    vst3::copyToAscii(info->email, sizeof info->email, kVendorEmail);
    info->flags = kFactoryFlags;
    return vst3::kResultOk;
}

vst3::Int32 Factory::countClasses() { return static_cast<vst3::Int32>(std::size(kClasses)); }

vst3::TResult Factory::getClassInfo(vst3::Int32 index, vst3::PClassInfo* info) {
    const ClassFacts* facts = classAt(index);
    if (facts == nullptr || info == nullptr) return vst3::kInvalidArgument;
    *info = {};
    fillCommon(*info, *facts);
    vst3::copyToAscii(info->name, sizeof info->name, facts->name);
    return vst3::kResultOk;
}

vst3::TResult Factory::getClassInfo2(vst3::Int32 index, vst3::PClassInfo2* info) {
    const ClassFacts* facts = classAt(index);
    if (facts == nullptr || info == nullptr) return vst3::kInvalidArgument;
    *info = {};
    fillCommon(*info, *facts);
    vst3::copyToAscii(info->name, sizeof info->name, facts->name);
    info->classFlags = facts->flags;
    vst3::copyToAscii(info->subCategories, sizeof info->subCategories, facts->subCategories);
    vst3::copyToAscii(info->vendor, sizeof info->vendor, core::kVendor);
    vst3::copyToAscii(info->version, sizeof info->version, core::kVersionText);
    vst3::copyToAscii(info->sdkVersion, sizeof info->sdkVersion, kSdkVersion);
    return vst3::kResultOk;
}

vst3::TResult Factory::getClassInfoUnicode(vst3::Int32 index, vst3::PClassInfoW* info) {
    const ClassFacts* facts = classAt(index);
    if (facts == nullptr || info == nullptr) return vst3::kInvalidArgument;
    *info = {};
    fillCommon(*info, *facts);
    vst3::copyToUtf16(info->name, std::size(info->name), facts->name);
    info->classFlags = facts->flags;
    vst3::copyToAscii(info->subCategories, sizeof info->subCategories, facts->subCategories);
    vst3::copyToUtf16(info->vendor, std::size(info->vendor), core::kVendor);
    vst3::copyToUtf16(info->version, std::size(info->version), core::kVersionText);
    vst3::copyToUtf16(info->sdkVersion, std::size(info->sdkVersion), kSdkVersion);
    return vst3::kResultOk;
}

vst3::TResult Factory::createInstance(vst3::FIDString cid, vst3::FIDString interfaceId,
                                      void** obj) {
    if (obj == nullptr) return vst3::kInvalidArgument;
    *obj = nullptr;
    try {
        if (vst3::sameUid(cid, vst3::uidFromPrinted(core::kVst3ProcessorId)))
            return offer(new Processor(), interfaceId, obj);
        if (vst3::sameUid(cid, vst3::uidFromPrinted(core::kVst3ControllerId)))
            return offer(new Controller(), interfaceId, obj);
    } catch (...) {
        return vst3::kOutOfMemory;
    }
    return vst3::kNoInterface;
}

vst3::TResult Factory::setHostContext(vst3::FUnknown* /*context*/) { return vst3::kResultOk; }

}  // namespace crumbler_vst3
