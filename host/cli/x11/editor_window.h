// A plug-in's editor in a top-level window of this host, on a display
// connection of the host's own. Everything runs on the calling thread, which
// is the editor thread: open, idle and close.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "hosting/hosted_effect.h"

namespace host {

class EditorWindow {
public:
    // Null with a one-line reason when there is no display or no editor.
    // With a scale, acts as a host that scales editors: sends the plug-in its
    // scale request before asking its size, and refuses a plug-in that does
    // not take one.
    static std::unique_ptr<EditorWindow> open(HostedEffect& effect, const std::string& title,
                                              std::string& error,
                                              std::optional<float> scale = std::nullopt);
    // Closes the editor (effEditClose), then the window.
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // Handles the window's events, sends one effEditIdle and gives the
    // window the size the plug-in asked for, if it did. False once the user
    // has closed the window or it was destroyed.
    bool idle();
    int width() const { return windowWidth; }
    int height() const { return windowHeight; }
    // The window's pixels, with the editor inside them, as a PNG file.
    bool writePng(const std::string& path, std::string& error);

private:
    struct Connection;
    EditorWindow(HostedEffect& effect, std::unique_ptr<Connection> connection);

    HostedEffect& effect;
    std::unique_ptr<Connection> x;
    int windowWidth = 0;
    int windowHeight = 0;
    bool editorOpen = false;
    bool windowGone = false;
};

}  // namespace host
