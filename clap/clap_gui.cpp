#include "clap/clap_gui.h"

#include <cmath>
#include <cstring>

#include "clap/host_services.h"
#include "clap/module_setup.h"
#include "editor/scale_choice.h"
#include "editor/sd_editor.h"
#include "gui/frame.h"

namespace clap_edition {

ClapGui::ClapGui(SDEditor& sdEditor, const HostServices& services)
    : editor(sdEditor), host(services) {}

ClapGui::~ClapGui() { destroy(); }

bool ClapGui::isApiSupported(const char* api, bool isFloating) {
    return api != nullptr && !isFloating && std::strcmp(api, kWindowApi) == 0;
}

bool ClapGui::create(const char* api, bool isFloating) {
    if (!isApiSupported(api, isFloating)) return false;
    // X11 has no window messages of its own: without the host's timer the
    // window would never be drawn.
    if (host.timers == nullptr && std::strcmp(kWindowApi, clap::kWindowApiX11) == 0) return false;
    destroy();
    created = true;
    return true;
}

void ClapGui::destroy() {
    stopFollowing();
    editor.close();
    created = false;
    parent = nullptr;
}

bool ClapGui::setScale(double factor) {
    if (!std::isfinite(factor) || factor <= 0.0) return false;
    hostFactor = factor;
    if (!editor.isOpen()) {
        scaleChosen = false;
        return true;
    }
    chooseScale(parent);
    followFrame();
    tellHostTheSize();
    return true;
}

bool ClapGui::size(std::uint32_t& width, std::uint32_t& height) {
    if (!created) return false;
    if (!scaleChosen && !editor.isOpen()) chooseScale(nullptr);
    width = reportedWidth = static_cast<std::uint32_t>(editor.getWidth());
    height = reportedHeight = static_cast<std::uint32_t>(editor.getHeight());
    return true;
}

bool ClapGui::setSize(std::uint32_t width, std::uint32_t height) {
    return created && width == static_cast<std::uint32_t>(editor.getWidth()) &&
           height == static_cast<std::uint32_t>(editor.getHeight());
}

bool ClapGui::setParent(const clap::Window& window) {
    if (!created || window.api == nullptr || std::strcmp(window.api, kWindowApi) != 0) return false;
    void* native = nativeParent(window);
    if (native == nullptr) return false;
    // The parent tells which screen the window is on.
    chooseScale(native);
    if (!editor.open(native)) return false;
    parent = native;
    followFrame();
    tellHostTheSize();
    return true;
}

void ClapGui::idle() {
    if (editor.isOpen()) editor.idle();
}

void ClapGui::chooseScale(void* window) {
    scaleChosen = true;
    editor.setScale(editor_scale::chooseEditorScale(hostFactor, window).scale);
}

// The host's timer from the first open on, and the window's event descriptor
// of the frame open now (a new scale builds a new frame).
void ClapGui::followFrame() {
    if (timer == clap::kInvalidId && host.timers != nullptr) {
        clap::Id registered = clap::kInvalidId;
        if (host.timers->registerTimer(host.host, kTimerPeriodMs, &registered)) timer = registered;
    }
    gui::CFrame* frame = editor.getFrame();
    const int current = frame != nullptr ? frame->getPlatformFrame()->eventFileDescriptor() : -1;
    if (current == descriptor || host.fds == nullptr) return;
    if (descriptor >= 0) host.fds->unregisterFd(host.host, descriptor);
    descriptor = -1;
    if (current >= 0 && host.fds->registerFd(host.host, current, clap::kPosixFdRead))
        descriptor = current;
}

void ClapGui::stopFollowing() {
    if (timer != clap::kInvalidId && host.timers != nullptr)
        host.timers->unregisterTimer(host.host, timer);
    timer = clap::kInvalidId;
    if (descriptor >= 0 && host.fds != nullptr) host.fds->unregisterFd(host.host, descriptor);
    descriptor = -1;
}

void ClapGui::tellHostTheSize() {
    const auto width = static_cast<std::uint32_t>(editor.getWidth());
    const auto height = static_cast<std::uint32_t>(editor.getHeight());
    if (reportedWidth == 0 || (width == reportedWidth && height == reportedHeight)) return;
    reportedWidth = width;
    reportedHeight = height;
    if (host.gui != nullptr && host.gui->requestResize != nullptr)
        host.gui->requestResize(host.host, width, height);
}

}  // namespace clap_edition
