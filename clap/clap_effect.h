// The effect as a CLAP host drives it: an adapter from the format's plug-in
// record and extensions (clap/plugin_record.cpp holds the trampolines) onto
// the effect core (core/effect_core.h), which holds the values, the programs
// and the chain. Parameter events apply at their sample positions; the
// editor's changes reach the host as output events; the state is the core's
// record; the presets are the factory programs, which every instance holds.
//
// Thread tags as in clap/abi/clap_abi.h: [main], [audio], [any].
#pragma once

#include <cstdint>

#include "clap/abi/clap_abi.h"
#include "clap/clap_gui.h"
#include "clap/gesture_queue.h"
#include "clap/host_services.h"
#include "core/effect_core.h"
#include "core/parameter_listener.h"
#include "editor/editor_host.h"
#include "editor/sd_editor.h"

namespace clap_edition {

class ClapEffect final : private EditorHost, private core::ParameterListener {
public:
    // The factory programs in place, program 0 current; the host's
    // extensions are looked up by init.
    ClapEffect(const clap::Host* host, const clap::Plugin& recordTemplate);
    ~ClapEffect();
    ClapEffect(const ClapEffect&) = delete;
    ClapEffect& operator=(const ClapEffect&) = delete;

    const clap::Plugin* record() const { return &plugin; }
    // The effect behind a record this module made; null for any other.
    static ClapEffect* of(const clap::Plugin* record);

    // [main]
    bool init();
    bool activate(double sampleRate);
    void deactivate() { active = false; }
    bool isActive() const { return active; }
    // [audio]
    void reset() { effect.resetChain(); }
    clap::ProcessStatus process(const clap::Process& block);

    // [main] Parameters by CLAP id (the parameter index).
    bool parameterInfo(std::uint32_t index, clap::ParamInfo& info) const;
    bool parameterValue(clap::Id id, double& value) const;
    bool valueToText(clap::Id id, double value, char* text, std::uint32_t capacity) const;
    bool textToValue(clap::Id id, const char* text, double& value) const;
    // [active ? audio : main] The host's events while not processing, and
    // the editor's changes out to the host.
    void flush(const clap::InputEvents* in, const clap::OutputEvents* out);

    // [main] The core's state record; a stream that does not hold exactly
    // one valid record changes nothing.
    bool saveState(const clap::OutputStream& stream) const;
    bool loadState(const clap::InputStream& stream);

    // [main] A factory program, inside the plug-in, by its number as text
    // ("0" to "31"); tells the host how it went when it offers preset-load.
    bool loadPreset(std::uint32_t locationKind, const char* location, const char* loadKey);

    ClapGui& gui() { return editorGui; }
    const HostServices& host() const { return services; }

private:
    void parameterStored(int index, float value) override;
    void setParameterAutomated(int index, float value) override;
    bool beginEdit(int index) override;
    bool endEdit(int index) override;
    float getParameter(int index) override;
    float getSampleRate() override;
    void masterIdle() override;
    void tellHost(const EditorChange& change);
    void sendEditorChanges(const clap::OutputEvents* out);

    clap::Plugin plugin;
    HostServices services;
    core::EffectCore effect;
    float sampleRate = 44100.0f;
    bool active = false;
    GestureQueue editorChanges;
    SDEditor editor;
    ClapGui editorGui;
};

}  // namespace clap_edition
