// crumbler-vst3-moduleinfo FILE: writes the bundle's moduleinfo.json.
#include <cstdio>

#include "vst3/module_info.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: crumbler-vst3-moduleinfo FILE\n", stderr);
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const std::string json = crumbler_vst3::moduleInfoJson();
    const bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size();
    if (std::fclose(file) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
