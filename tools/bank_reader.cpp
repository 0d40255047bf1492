// The factory bank reader: reads the whole file into one image, which
// tools/bank_image.h checks and applies, and reports every failure.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "platform/file_input.h"
#include "tools/bank_image.h"
#include "tools/plugin_tools.h"
#include "vst/audio_effect.h"
#include "vst/safe_assert.h"

namespace {

constexpr const char* kCorruptMessage = "Preset file is corrupted.";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

std::string openFailureMessage(const char* path) {
    // Composed at whatever length the path has.
    return std::string("Preset file '") + path +
           "' could not be opened.\nPlease backup your settings and reinstall.";
}

}  // namespace

bool PluginTools::loadBank(const char* path, const char* caption, vst::AudioEffect* effect) {
    VST_SAFE_ASSERT_RETURN(path != nullptr && caption != nullptr && effect != nullptr, false);
    OpenFile file(platform::openFileForReading(path));
    if (!file) {
        showError(caption, openFailureMessage(path).c_str());
        return false;
    }

    // The kept image records its size in 32 bits: a larger file cannot be kept.
    long size = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) size = std::ftell(file.get());
    std::rewind(file.get());
    std::unique_ptr<unsigned char[]> bytes;
    if (size >= 0 && static_cast<unsigned long>(size) <= UINT32_MAX)
        bytes.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(size)]);

    bool loaded = false;
    if (bytes) {
        const auto wanted = static_cast<std::size_t>(size);
        if (std::fread(bytes.get(), 1, wanted, file.get()) == wanted)
            loaded = bank::applyBankImage(bytes.get(), wanted, swapNeeded(), *effect);
    }

    if (!loaded) {
        // Both go before the box, which may wait long for the user.
        bytes.reset();
        file.reset();
        showError(caption, kCorruptMessage);
        return false;
    }
    releaseBankImage();
    bankImage = bytes.release();
    bankImageSize = static_cast<std::uint32_t>(size);
    return true;
}
