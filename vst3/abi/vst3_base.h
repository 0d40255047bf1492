// The binary interface of a VST3 module, the part every other one builds on:
// the fundamental types, the result codes, interface identifiers, FUnknown,
// the plug-in base, the factory and the byte stream. Written from the
// interface's published facts (identifiers, method order, record layouts,
// result codes, string types); both the plug-in and the command-line host
// include these headers and nothing else of the format.
//
// An interface is a class of pure virtual functions, in the published
// order, with no destructor in its table and no overloads (a Windows
// compiler would order overloads differently): its object is a pointer to
// a table of function pointers, as every VST3 host and plug-in sees it.
// Records keep their natural layout on the 64-bit targets (the interface
// packs them to 16 bytes there, which changes nothing); the static_asserts
// pin every size and offset.
#pragma once

#include <cstddef>
#include <cstdint>

#if UINTPTR_MAX != 0xFFFFFFFFFFFFFFFFu
#error "the VST3 edition is built for 64-bit targets only"
#endif

// Windows declares every method __stdcall, which x86-64 ignores; elsewhere
// there is one convention.
#if defined(_WIN32) && !defined(_WIN64)
#define VST3_CALL __stdcall
#else
#define VST3_CALL
#endif

namespace vst3 {

using Int8 = char;
using UInt8 = std::uint8_t;
using Int16 = std::int16_t;
using UInt16 = std::uint16_t;
using Int32 = std::int32_t;
using UInt32 = std::uint32_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using TResult = Int32;
using TBool = UInt8;
using Char8 = char;
using Char16 = char16_t;
// Identifiers of attributes, messages and platform types, in ASCII.
using FIDString = const Char8*;

// Texts hosts show are UTF-16 in 128 units with the NUL.
constexpr std::size_t kString128Length = 128;
using String128 = Char16[kString128Length];

// Result codes. Windows uses the COM codes; every other system its own small
// numbers, which is what hosts there compare with.
#if defined(_WIN32)
constexpr TResult kNoInterface = static_cast<TResult>(0x80004002u);
constexpr TResult kResultOk = 0;
constexpr TResult kResultFalse = 1;
constexpr TResult kInvalidArgument = static_cast<TResult>(0x80070057u);
constexpr TResult kNotImplemented = static_cast<TResult>(0x80004001u);
constexpr TResult kInternalError = static_cast<TResult>(0x80004005u);
constexpr TResult kNotInitialized = static_cast<TResult>(0x8000FFFFu);
constexpr TResult kOutOfMemory = static_cast<TResult>(0x8007000Eu);
#else
constexpr TResult kNoInterface = -1;
constexpr TResult kResultOk = 0;
constexpr TResult kResultFalse = 1;
constexpr TResult kInvalidArgument = 2;
constexpr TResult kNotImplemented = 3;
constexpr TResult kInternalError = 4;
constexpr TResult kNotInitialized = 5;
constexpr TResult kOutOfMemory = 6;
#endif
constexpr TResult kResultTrue = kResultOk;

// A 16-byte identifier of an interface or a class. The interface names each
// by four 32-bit words, the order people print them in. On Windows the bytes
// follow the COM GUID layout (the first word and the two halves of the second
// little-endian); elsewhere all four words are big-endian.
struct Uid {
    char bytes[16];
};
static_assert(sizeof(Uid) == 16);

constexpr Uid makeUid(UInt32 l1, UInt32 l2, UInt32 l3, UInt32 l4) {
    auto byteOf = [](UInt32 word, int shift) { return static_cast<char>((word >> shift) & 0xFFu); };
#if defined(_WIN32)
    return Uid{{byteOf(l1, 0), byteOf(l1, 8), byteOf(l1, 16), byteOf(l1, 24), byteOf(l2, 16),
                byteOf(l2, 24), byteOf(l2, 0), byteOf(l2, 8), byteOf(l3, 24), byteOf(l3, 16),
                byteOf(l3, 8), byteOf(l3, 0), byteOf(l4, 24), byteOf(l4, 16), byteOf(l4, 8),
                byteOf(l4, 0)}};
#else
    return Uid{{byteOf(l1, 24), byteOf(l1, 16), byteOf(l1, 8), byteOf(l1, 0), byteOf(l2, 24),
                byteOf(l2, 16), byteOf(l2, 8), byteOf(l2, 0), byteOf(l3, 24), byteOf(l3, 16),
                byteOf(l3, 8), byteOf(l3, 0), byteOf(l4, 24), byteOf(l4, 16), byteOf(l4, 8),
                byteOf(l4, 0)}};
#endif
}

// The identifier printed as 16 bytes (the four words big-endian, as hosts
// and moduleinfo.json show it), in this platform's byte order.
constexpr Uid uidFromPrinted(const std::uint8_t (&printed)[16]) {
    auto word = [&](int first) {
        return (UInt32{printed[first]} << 24) | (UInt32{printed[first + 1]} << 16) |
               (UInt32{printed[first + 2]} << 8) | UInt32{printed[first + 3]};
    };
    return makeUid(word(0), word(4), word(8), word(12));
}

// The identifier as printed: the inverse of uidFromPrinted.
struct PrintedUid {
    std::uint8_t bytes[16];
};

constexpr PrintedUid printedOf(const Uid& uid) {
    auto at = [&](int index) { return static_cast<std::uint8_t>(uid.bytes[index]); };
#if defined(_WIN32)
    // The first word and the two halves of the second were little-endian.
    constexpr int kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
#else
    constexpr int kOrder[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
#endif
    PrintedUid printed{};
    for (int i = 0; i < 16; ++i) printed.bytes[i] = at(kOrder[i]);
    return printed;
}

constexpr bool sameUid(const char* bytes, const Uid& uid) {
    if (bytes == nullptr) return false;
    for (int i = 0; i < 16; ++i)
        if (bytes[i] != uid.bytes[i]) return false;
    return true;
}

// The root of every interface: identity and reference counting. A new
// object starts with one reference, its creator's.
class FUnknown {
public:
    // Answers kResultOk with *obj the object seen as interface iid (one
    // reference more), or kNoInterface with *obj null.
    virtual TResult VST3_CALL queryInterface(const char* iid, void** obj) = 0;
    virtual UInt32 VST3_CALL addRef() = 0;
    // The object destroys itself when the count reaches 0.
    virtual UInt32 VST3_CALL release() = 0;
    static constexpr Uid iid = makeUid(0x00000000, 0x00000000, 0xC0000000, 0x00000046);

protected:
    ~FUnknown() = default;
};

// What the factory's classes are: initialize with the host's context, then
// terminate before the last release.
class IPluginBase : public FUnknown {
public:
    // context: the host's IHostApplication (and more). Anything but
    // kResultOk and the host releases the object without terminate.
    virtual TResult VST3_CALL initialize(FUnknown* context) = 0;
    virtual TResult VST3_CALL terminate() = 0;
    static constexpr Uid iid = makeUid(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);

protected:
    ~IPluginBase() = default;
};

// The factory's own facts.
struct PFactoryInfo {
    static constexpr std::size_t kURLSize = 256;
    static constexpr std::size_t kEmailSize = 128;
    static constexpr std::size_t kNameSize = 64;
    enum Flags : Int32 {
        kNoFlags = 0,
        kClassesDiscardable = 1 << 0,  // the host must not cache the class list
        kLicenseCheck = 1 << 1,
        kComponentNonDiscardable = 1 << 3,
        kUnicode = 1 << 4,  // the classes' texts are best read as UTF-16 (IPluginFactory3)
    };
    Char8 vendor[kNameSize];
    Char8 url[kURLSize];
    Char8 email[kEmailSize];
    Int32 flags;
};
static_assert(sizeof(PFactoryInfo) == 452);
static_assert(offsetof(PFactoryInfo, url) == 64);
static_assert(offsetof(PFactoryInfo, email) == 320);
static_assert(offsetof(PFactoryInfo, flags) == 448);

// One class of the factory, in its first form.
struct PClassInfo {
    static constexpr Int32 kManyInstances = 0x7FFFFFFF;
    static constexpr std::size_t kCategorySize = 32;
    static constexpr std::size_t kNameSize = 64;
    char cid[16];
    Int32 cardinality;
    Char8 category[kCategorySize];
    Char8 name[kNameSize];
};
static_assert(sizeof(PClassInfo) == 116);
static_assert(offsetof(PClassInfo, cardinality) == 16);
static_assert(offsetof(PClassInfo, category) == 20);
static_assert(offsetof(PClassInfo, name) == 52);

// The second form adds flags, sub-categories, vendor and versions.
struct PClassInfo2 {
    static constexpr std::size_t kVendorSize = 64;
    static constexpr std::size_t kVersionSize = 64;
    static constexpr std::size_t kSubCategoriesSize = 128;
    char cid[16];
    Int32 cardinality;
    Char8 category[PClassInfo::kCategorySize];
    Char8 name[PClassInfo::kNameSize];
    UInt32 classFlags;
    Char8 subCategories[kSubCategoriesSize];  // '|'-separated, e.g. "Fx|Distortion"
    Char8 vendor[kVendorSize];
    Char8 version[kVersionSize];
    Char8 sdkVersion[kVersionSize];
};
static_assert(sizeof(PClassInfo2) == 440);
static_assert(offsetof(PClassInfo2, classFlags) == 116);
static_assert(offsetof(PClassInfo2, subCategories) == 120);
static_assert(offsetof(PClassInfo2, vendor) == 248);
static_assert(offsetof(PClassInfo2, version) == 312);
static_assert(offsetof(PClassInfo2, sdkVersion) == 376);

// The same with UTF-16 name, vendor and versions.
struct PClassInfoW {
    char cid[16];
    Int32 cardinality;
    Char8 category[PClassInfo::kCategorySize];
    Char16 name[PClassInfo::kNameSize];
    UInt32 classFlags;
    Char8 subCategories[PClassInfo2::kSubCategoriesSize];
    Char16 vendor[PClassInfo2::kVendorSize];
    Char16 version[PClassInfo2::kVersionSize];
    Char16 sdkVersion[PClassInfo2::kVersionSize];
};
static_assert(sizeof(PClassInfoW) == 696);
static_assert(offsetof(PClassInfoW, name) == 52);
static_assert(offsetof(PClassInfoW, classFlags) == 180);
static_assert(offsetof(PClassInfoW, subCategories) == 184);
static_assert(offsetof(PClassInfoW, vendor) == 312);
static_assert(offsetof(PClassInfoW, version) == 440);
static_assert(offsetof(PClassInfoW, sdkVersion) == 568);

// The module's one object: it lists its classes and makes them.
class IPluginFactory : public FUnknown {
public:
    virtual TResult VST3_CALL getFactoryInfo(PFactoryInfo* info) = 0;
    virtual Int32 VST3_CALL countClasses() = 0;
    virtual TResult VST3_CALL getClassInfo(Int32 index, PClassInfo* info) = 0;
    // A new object of class cid seen as interface iid, one reference.
    virtual TResult VST3_CALL createInstance(FIDString cid, FIDString iid, void** obj) = 0;
    static constexpr Uid iid = makeUid(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);

protected:
    ~IPluginFactory() = default;
};

class IPluginFactory2 : public IPluginFactory {
public:
    virtual TResult VST3_CALL getClassInfo2(Int32 index, PClassInfo2* info) = 0;
    static constexpr Uid iid = makeUid(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);

protected:
    ~IPluginFactory2() = default;
};

class IPluginFactory3 : public IPluginFactory2 {
public:
    virtual TResult VST3_CALL getClassInfoUnicode(Int32 index, PClassInfoW* info) = 0;
    virtual TResult VST3_CALL setHostContext(FUnknown* context) = 0;
    static constexpr Uid iid = makeUid(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);

protected:
    ~IPluginFactory3() = default;
};

// The host's byte stream that states are saved to and restored from.
class IBStream : public FUnknown {
public:
    enum SeekMode : Int32 { kIBSeekSet = 0, kIBSeekCur, kIBSeekEnd };
    // Up to numBytes; *numBytesRead (when given) says how many came.
    virtual TResult VST3_CALL read(void* buffer, Int32 numBytes, Int32* numBytesRead) = 0;
    virtual TResult VST3_CALL write(void* buffer, Int32 numBytes, Int32* numBytesWritten) = 0;
    virtual TResult VST3_CALL seek(Int64 pos, Int32 mode, Int64* result) = 0;
    virtual TResult VST3_CALL tell(Int64* pos) = 0;
    static constexpr Uid iid = makeUid(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);

protected:
    ~IBStream() = default;
};

// The module's entry, exported by name: the factory with one reference for
// the caller.
using GetFactoryProc = IPluginFactory*(VST3_CALL*)();
constexpr const char* kFactoryEntryName = "GetPluginFactory";
// Called once after loading and once before unloading, each true when the
// module is ready. Linux passes the library's handle to ModuleEntry; Windows
// calls InitDll and ExitDll.
using ModuleEntryProc = bool(VST3_CALL*)(void* libraryHandle);
using ModuleExitProc = bool(VST3_CALL*)();
using InitDllProc = bool(VST3_CALL*)();
using ExitDllProc = bool(VST3_CALL*)();

}  // namespace vst3
