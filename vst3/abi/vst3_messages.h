// The binary interface of a VST3 module, the messages between its parts:
// the processor and the controller may run apart (even on two machines), so
// each is a connection point that the host joins to the other, and what one
// tells the other goes as a message the host makes, with a list of named
// attributes. The same facts and rules as vst3_base.h.
#pragma once

#include "vst3/abi/vst3_base.h"

namespace vst3 {

// Attribute names are ASCII.
using AttrID = const char*;

class IAttributeList : public FUnknown {
public:
    virtual TResult VST3_CALL setInt(AttrID id, Int64 value) = 0;
    virtual TResult VST3_CALL getInt(AttrID id, Int64& value) = 0;
    virtual TResult VST3_CALL setFloat(AttrID id, double value) = 0;
    virtual TResult VST3_CALL getFloat(AttrID id, double& value) = 0;
    // UTF-16; the size is in bytes, not characters.
    virtual TResult VST3_CALL setString(AttrID id, const Char16* string) = 0;
    virtual TResult VST3_CALL getString(AttrID id, Char16* string, UInt32 sizeInBytes) = 0;
    virtual TResult VST3_CALL setBinary(AttrID id, const void* data, UInt32 sizeInBytes) = 0;
    virtual TResult VST3_CALL getBinary(AttrID id, const void*& data, UInt32& sizeInBytes) = 0;
    static constexpr Uid iid = makeUid(0x1E5F0AEB, 0xCC7F4533, 0xA2544011, 0x38AD5EE4);

protected:
    ~IAttributeList() = default;
};

// Made by the host (IHostApplication::createInstance with this iid).
class IMessage : public FUnknown {
public:
    virtual FIDString VST3_CALL getMessageID() = 0;
    virtual void VST3_CALL setMessageID(FIDString id) = 0;
    virtual IAttributeList* VST3_CALL getAttributes() = 0;
    static constexpr Uid iid = makeUid(0x936F033B, 0xC6C047DB, 0xBB0882F8, 0x13C1E613);

protected:
    ~IMessage() = default;
};

// [UI thread] Both parts implement it; the host calls connect on each with
// the other (or a proxy of its own), and disconnect before terminate.
class IConnectionPoint : public FUnknown {
public:
    virtual TResult VST3_CALL connect(IConnectionPoint* other) = 0;
    virtual TResult VST3_CALL disconnect(IConnectionPoint* other) = 0;
    virtual TResult VST3_CALL notify(IMessage* message) = 0;
    static constexpr Uid iid = makeUid(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);

protected:
    ~IConnectionPoint() = default;
};

}  // namespace vst3
