#include "hosting/vst3/host_objects.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "vst3/abi/vst3_text.h"

namespace host {

namespace {

// A message's named values, as plug-ins set and read them.
class AttributeList final : public vst3::IAttributeList {
public:
    vst3::TResult VST3_CALL queryInterface(const char* wanted, void** obj) override {
        return vst3::lookUpInterface(
            wanted, obj, {{vst3::FUnknown::iid, this}, {vst3::IAttributeList::iid, this}});
    }
    vst3::UInt32 VST3_CALL addRef() override { return references.add(); }
    vst3::UInt32 VST3_CALL release() override {
        const vst3::UInt32 left = references.drop();
        if (left == 0) delete this;
        return left;
    }
    vst3::TResult VST3_CALL setInt(vst3::AttrID id, vst3::Int64 value) override {
        return store(id, integers, value);
    }
    vst3::TResult VST3_CALL getInt(vst3::AttrID id, vst3::Int64& value) override {
        return find(id, integers, value);
    }
    vst3::TResult VST3_CALL setFloat(vst3::AttrID id, double value) override {
        return store(id, floats, value);
    }
    vst3::TResult VST3_CALL getFloat(vst3::AttrID id, double& value) override {
        return find(id, floats, value);
    }
    vst3::TResult VST3_CALL setString(vst3::AttrID id, const vst3::Char16* string) override {
        if (string == nullptr) return vst3::kInvalidArgument;
        std::u16string text;
        for (const vst3::Char16* c = string; *c != u'\0'; ++c) text += *c;
        return store(id, strings, text);
    }
    vst3::TResult VST3_CALL getString(vst3::AttrID id, vst3::Char16* string,
                                      vst3::UInt32 sizeInBytes) override {
        std::u16string text;
        if (string == nullptr || find(id, strings, text) != vst3::kResultOk)
            return vst3::kResultFalse;
        const std::size_t room = sizeInBytes / sizeof(vst3::Char16);
        if (room == 0) return vst3::kResultFalse;
        const std::size_t length = std::min(text.size(), room - 1);
        std::copy_n(text.begin(), length, string);
        string[length] = u'\0';
        return vst3::kResultOk;
    }
    vst3::TResult VST3_CALL setBinary(vst3::AttrID id, const void* data,
                                      vst3::UInt32 sizeInBytes) override {
        if (data == nullptr && sizeInBytes > 0) return vst3::kInvalidArgument;
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        return store(id, binaries, std::vector<std::uint8_t>(bytes, bytes + sizeInBytes));
    }
    vst3::TResult VST3_CALL getBinary(vst3::AttrID id, const void*& data,
                                      vst3::UInt32& sizeInBytes) override {
        const auto found = id != nullptr ? binaries.find(id) : binaries.end();
        if (found == binaries.end()) return vst3::kResultFalse;
        data = found->second.data();
        sizeInBytes = static_cast<vst3::UInt32>(found->second.size());
        return vst3::kResultOk;
    }

private:
    ~AttributeList() = default;
    template <typename Value>
    static vst3::TResult store(vst3::AttrID id, std::map<std::string, Value>& table, Value value) {
        if (id == nullptr) return vst3::kInvalidArgument;
        table[id] = std::move(value);
        return vst3::kResultOk;
    }
    template <typename Value>
    static vst3::TResult find(vst3::AttrID id, const std::map<std::string, Value>& table,
                              Value& value) {
        const auto found = id != nullptr ? table.find(id) : table.end();
        if (found == table.end()) return vst3::kResultFalse;
        value = found->second;
        return vst3::kResultOk;
    }

    vst3::ReferenceCount references;
    std::map<std::string, vst3::Int64> integers;
    std::map<std::string, double> floats;
    std::map<std::string, std::u16string> strings;
    std::map<std::string, std::vector<std::uint8_t>> binaries;
};

class Message final : public vst3::IMessage {
public:
    vst3::TResult VST3_CALL queryInterface(const char* wanted, void** obj) override {
        return vst3::lookUpInterface(wanted, obj,
                                     {{vst3::FUnknown::iid, this}, {vst3::IMessage::iid, this}});
    }
    vst3::UInt32 VST3_CALL addRef() override { return references.add(); }
    vst3::UInt32 VST3_CALL release() override {
        const vst3::UInt32 left = references.drop();
        if (left == 0) delete this;
        return left;
    }
    vst3::FIDString VST3_CALL getMessageID() override { return id.c_str(); }
    void VST3_CALL setMessageID(vst3::FIDString newId) override {
        id = newId != nullptr ? newId : "";
    }
    vst3::IAttributeList* VST3_CALL getAttributes() override { return attributes; }

private:
    ~Message() { attributes->release(); }
    vst3::ReferenceCount references;
    std::string id;
    AttributeList* attributes = new AttributeList();
};

}  // namespace

vst3::TResult HostApplication::queryInterface(const char* wanted, void** obj) {
    return vst3::lookUpInterface(
        wanted, obj, {{vst3::FUnknown::iid, this}, {vst3::IHostApplication::iid, this}});
}

vst3::UInt32 HostApplication::release() {
    const vst3::UInt32 left = references.drop();
    if (left == 0) delete this;
    return left;
}

vst3::TResult HostApplication::getName(vst3::Char16* name) {
    if (name == nullptr) return vst3::kInvalidArgument;
    vst3::copyToUtf16(name, vst3::kString128Length, "crumbler-host");
    return vst3::kResultOk;
}

vst3::TResult HostApplication::createInstance(char* classId, char* interfaceId, void** obj) {
    if (obj == nullptr) return vst3::kInvalidArgument;
    *obj = nullptr;
    if (!vst3::sameUid(classId, vst3::IMessage::iid) ||
        !vst3::sameUid(interfaceId, vst3::IMessage::iid))
        return vst3::kNoInterface;
    *obj = static_cast<vst3::IMessage*>(new Message());
    return vst3::kResultOk;
}

ComponentHandler::ComponentHandler(std::function<void(const ControllerEvent&)> heard)
    : listener(std::move(heard)) {}

vst3::TResult ComponentHandler::queryInterface(const char* wanted, void** obj) {
    return vst3::lookUpInterface(
        wanted, obj, {{vst3::FUnknown::iid, this}, {vst3::IComponentHandler::iid, this}});
}

vst3::UInt32 ComponentHandler::release() {
    const vst3::UInt32 left = references.drop();
    if (left == 0) delete this;
    return left;
}

vst3::TResult ComponentHandler::beginEdit(vst3::ParamID id) {
    listener({ControllerEvent::Kind::beginEdit, id, 0.0});
    return vst3::kResultOk;
}

vst3::TResult ComponentHandler::performEdit(vst3::ParamID id, vst3::ParamValue value) {
    listener({ControllerEvent::Kind::performEdit, id, value});
    return vst3::kResultOk;
}

vst3::TResult ComponentHandler::endEdit(vst3::ParamID id) {
    listener({ControllerEvent::Kind::endEdit, id, 0.0});
    return vst3::kResultOk;
}

vst3::TResult ComponentHandler::restartComponent(vst3::Int32 flags) {
    listener({ControllerEvent::Kind::restart, 0, static_cast<double>(flags)});
    return vst3::kResultOk;
}

vst3::TResult MemoryStream::queryInterface(const char* wanted, void** obj) {
    return vst3::lookUpInterface(wanted, obj,
                                 {{vst3::FUnknown::iid, this}, {vst3::IBStream::iid, this}});
}

vst3::UInt32 MemoryStream::release() {
    const vst3::UInt32 left = references.drop();
    if (left == 0) delete this;
    return left;
}

vst3::TResult MemoryStream::read(void* buffer, vst3::Int32 numBytes, vst3::Int32* numBytesRead) {
    if (buffer == nullptr || numBytes < 0) return vst3::kInvalidArgument;
    const std::size_t count =
        std::min(static_cast<std::size_t>(numBytes), data.size() - std::min(position, data.size()));
    if (count > 0) std::memcpy(buffer, data.data() + position, count);
    position += count;
    if (numBytesRead != nullptr) *numBytesRead = static_cast<vst3::Int32>(count);
    return vst3::kResultOk;
}

vst3::TResult MemoryStream::write(void* buffer, vst3::Int32 numBytes,
                                  vst3::Int32* numBytesWritten) {
    if (buffer == nullptr || numBytes < 0) return vst3::kInvalidArgument;
    const auto count = static_cast<std::size_t>(numBytes);
    if (data.size() < position + count) data.resize(position + count);
    std::memcpy(data.data() + position, buffer, count);
    position += count;
    if (numBytesWritten != nullptr) *numBytesWritten = numBytes;
    return vst3::kResultOk;
}

vst3::TResult MemoryStream::seek(vst3::Int64 pos, vst3::Int32 mode, vst3::Int64* result) {
    vst3::Int64 base = 0;
    switch (mode) {
        case vst3::IBStream::kIBSeekSet: base = 0; break;
        case vst3::IBStream::kIBSeekCur: base = static_cast<vst3::Int64>(position); break;
        case vst3::IBStream::kIBSeekEnd: base = static_cast<vst3::Int64>(data.size()); break;
        default: return vst3::kInvalidArgument;
    }
    if (base + pos < 0) return vst3::kResultFalse;
    position = static_cast<std::size_t>(base + pos);
    if (result != nullptr) *result = static_cast<vst3::Int64>(position);
    return vst3::kResultOk;
}

vst3::TResult MemoryStream::tell(vst3::Int64* pos) {
    if (pos == nullptr) return vst3::kInvalidArgument;
    *pos = static_cast<vst3::Int64>(position);
    return vst3::kResultOk;
}

}  // namespace host
