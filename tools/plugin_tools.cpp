#include "tools/plugin_tools.h"

#include <cstring>

#include "parameters/text_primitives.h"
#include "platform/message_box.h"
#include "vst/fxb_format.h"

PluginTools::~PluginTools() { releaseBankImage(); }

bool PluginTools::getVendorString(char* text) {
    std::memcpy(text, "Quillmoor", sizeof "Quillmoor");
    return true;
}

void PluginTools::initByteOrder() {
    // The chunk magic as its bytes stand in a bank file: a machine that reads
    // them as the magic's value needs no conversion.
    unsigned char inFile[4];
    vst::fxb::writeWord(inFile, vst::fxb::kChunkMagic);
    std::uint32_t native = 0;
    std::memcpy(&native, inFile, sizeof native);
    needsSwap = native != vst::fxb::kChunkMagic;
    bankImage = nullptr;
    bankImageSize = 0;
}

void PluginTools::showError(const char* caption, const char* text) {
    platform::showErrorBox(caption, text);
}

bool PluginTools::noOperation(void*, void*, void*) { return true; }

void PluginTools::formatPercent(char* text, float value) { parameters::writePercent(text, value); }

void PluginTools::swapBytes(std::uint32_t* word) {
    unsigned char bytes[4];
    std::memcpy(bytes, word, sizeof bytes);
    *word = vst::fxb::readWord(bytes);
}

void PluginTools::releaseBankImage() {
    delete[] bankImage;
    bankImage = nullptr;
    bankImageSize = 0;
}
