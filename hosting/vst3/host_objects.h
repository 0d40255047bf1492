// The objects a VST3 host lends its plug-ins, as this host makes them:
//   HostApplication   the context of initialize, with the messages it makes;
//   ComponentHandler  where the controller's edits and restarts arrive;
//   MemoryStream      a byte stream that states are saved to and restored from.
// Each counts its references; the host keeps one of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "vst3/abi/vst3_editing.h"
#include "vst3/abi/vst3_messages.h"
#include "vst3/abi/vst3_object.h"

namespace host {

class HostApplication final : public vst3::IHostApplication {
public:
    HostApplication() = default;
    vst3::TResult VST3_CALL queryInterface(const char* wanted, void** obj) override;
    vst3::UInt32 VST3_CALL addRef() override { return references.add(); }
    vst3::UInt32 VST3_CALL release() override;
    vst3::TResult VST3_CALL getName(vst3::Char16* name) override;
    // Makes IMessage objects, and nothing else.
    vst3::TResult VST3_CALL createInstance(char* classId, char* interfaceId, void** obj) override;

private:
    ~HostApplication() = default;
    vst3::ReferenceCount references;
};

// What the controller told the host.
struct ControllerEvent {
    enum class Kind { beginEdit, performEdit, endEdit, restart };
    Kind kind;
    vst3::ParamID id;
    vst3::ParamValue value;  // performEdit's value; restart's flags
};

class ComponentHandler final : public vst3::IComponentHandler {
public:
    // [UI] Hears every event as it comes.
    explicit ComponentHandler(std::function<void(const ControllerEvent&)> listener);
    vst3::TResult VST3_CALL queryInterface(const char* wanted, void** obj) override;
    vst3::UInt32 VST3_CALL addRef() override { return references.add(); }
    vst3::UInt32 VST3_CALL release() override;
    vst3::TResult VST3_CALL beginEdit(vst3::ParamID id) override;
    vst3::TResult VST3_CALL performEdit(vst3::ParamID id, vst3::ParamValue value) override;
    vst3::TResult VST3_CALL endEdit(vst3::ParamID id) override;
    vst3::TResult VST3_CALL restartComponent(vst3::Int32 flags) override;

private:
    ~ComponentHandler() = default;
    vst3::ReferenceCount references;
    std::function<void(const ControllerEvent&)> listener;
};

class MemoryStream final : public vst3::IBStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : data(std::move(bytes)) {}
    vst3::TResult VST3_CALL queryInterface(const char* wanted, void** obj) override;
    vst3::UInt32 VST3_CALL addRef() override { return references.add(); }
    vst3::UInt32 VST3_CALL release() override;
    vst3::TResult VST3_CALL read(void* buffer, vst3::Int32 numBytes,
                                 vst3::Int32* numBytesRead) override;
    vst3::TResult VST3_CALL write(void* buffer, vst3::Int32 numBytes,
                                  vst3::Int32* numBytesWritten) override;
    vst3::TResult VST3_CALL seek(vst3::Int64 pos, vst3::Int32 mode, vst3::Int64* result) override;
    vst3::TResult VST3_CALL tell(vst3::Int64* pos) override;

    const std::vector<std::uint8_t>& bytes() const { return data; }
    void rewind() { position = 0; }

private:
    ~MemoryStream() = default;
    vst3::ReferenceCount references;
    std::vector<std::uint8_t> data;
    std::size_t position = 0;
};

// An owned reference: released when it goes.
template <typename Interface>
class Held {
public:
    Held() = default;
    explicit Held(Interface* taken) : object(taken) {}
    ~Held() { reset(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    Held(Held&& other) noexcept : object(other.object) { other.object = nullptr; }
    Held& operator=(Held&& other) noexcept {
        if (this != &other) {
            reset();
            object = other.object;
            other.object = nullptr;
        }
        return *this;
    }
    void reset() {
        if (object != nullptr) object->release();
        object = nullptr;
    }
    Interface* get() const { return object; }
    Interface* operator->() const { return object; }
    Interface& operator*() const { return *object; }
    explicit operator bool() const { return object != nullptr; }

private:
    Interface* object = nullptr;
};

// object seen as Interface, one reference more; empty when it is not one.
template <typename Interface>
Held<Interface> queryOf(vst3::FUnknown* object) {
    void* found = nullptr;
    if (object == nullptr ||
        object->queryInterface(Interface::iid.bytes, &found) != vst3::kResultOk)
        return {};
    return Held<Interface>(static_cast<Interface*>(found));
}

}  // namespace host
