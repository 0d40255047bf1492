// The editor as CLAP's gui extension drives it: one embedded window of the
// API the module draws on (module_setup.h), never a floating one, of a fixed
// size at each scale (editor/scale_choice.h chooses it from the user's
// setting, the host's set_scale and the desktop). The host's timer drives it
// and, where the window system has one, the descriptor its events arrive on,
// so that the editor runs in the host's event loop with no thread of its own.
//
// Every call [main]. The editor itself (SDEditor) lives as long as the
// effect; create and destroy open and close its window.
#pragma once

#include <cstdint>
#include <optional>

#include "clap/abi/clap_abi.h"

class SDEditor;

namespace clap_edition {

struct HostServices;

class ClapGui {
public:
    // The editor's window refreshes this often, as the VST 2.4 editor does
    // at the idle rate hosts commonly use.
    static constexpr std::uint32_t kTimerPeriodMs = 30;

    ClapGui(SDEditor& editor, const HostServices& host);
    ~ClapGui();
    ClapGui(const ClapGui&) = delete;
    ClapGui& operator=(const ClapGui&) = delete;

    static bool isApiSupported(const char* api, bool isFloating);
    // True once created, until destroyed.
    bool isCreated() const { return created; }

    // False for a floating window, another API, or (on a window system with
    // event descriptors) a host with no timers to drive the editor by.
    bool create(const char* api, bool isFloating);
    void destroy();
    // The host's scale for the editor; false for a factor that is not a
    // positive finite number. An open editor takes it at once and asks the
    // host for its new size.
    bool setScale(double factor);
    bool size(std::uint32_t& width, std::uint32_t& height);
    // True only for the size the editor has.
    bool setSize(std::uint32_t width, std::uint32_t height);
    // Opens the editor inside window; false when not created, for another
    // API, or when the window cannot open.
    bool setParent(const clap::Window& window);
    // The editor is a child of the host's window, shown and hidden with it.
    bool show() const { return created; }
    bool hide() const { return created; }

    // The host's timer or descriptor: pending window events, then what changed.
    void idle();

private:
    void chooseScale(void* parent);
    void followFrame();
    void stopFollowing();
    void tellHostTheSize();

    SDEditor& editor;
    const HostServices& host;
    bool created = false;
    bool scaleChosen = false;
    std::optional<double> hostFactor;
    void* parent = nullptr;
    clap::Id timer = clap::kInvalidId;
    int descriptor = -1;
    // The size the host last learnt from size(); 0 until it asked.
    std::uint32_t reportedWidth = 0;
    std::uint32_t reportedHeight = 0;
};

}  // namespace clap_edition
