// Window: the game's one GLFW window with an OpenGL ES 3.0 context, and what the mouse
// and keyboard did since the last frame. A click shorter than a frame still reads as a
// press in one frame and a release in the next, never as nothing.
#pragma once

#include <string>

#include <glm/glm.hpp>

struct GLFWwindow;

class Window {
public:
    struct Input {
        bool mouseDown = false;  // the primary button went down this frame
        bool mouseHeld = false;  // held, after the frame it went down
        bool mouseUp = false;    // went up this frame
        glm::vec2 mouse{0.0f};   // framebuffer pixels, origin bottom-left
        bool upHeld = false;
        bool downHeld = false;
        float wheel = 0.0f;  // notches scrolled this frame, positive away from the user
        bool leftShiftHeld = false;
        bool sHeld = false;
        bool gHeld = false;
        bool pressedS = false;
        bool pressedG = false;
        bool pressedM = false;  // mutes and unmutes the sound
        bool pressedEscape = false;
    };

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Opens the window and makes its context current. False with what is missing (no
    // display, no GLES 3 context).
    bool Open(int width, int height, bool visible, std::string& error);

    // Takes the events since the last call into this frame's input.
    void Poll();
    // Sleeps until an event arrives or the time is up (a minimised window).
    void Wait(double seconds);
    void Swap();

    bool CloseRequested() const;
    // Minimised or hidden: nothing to show, so the game waits.
    bool Hidden() const;
    glm::ivec2 FramebufferSize() const;
    const Input& GetInput() const { return input; }
    static double Now();

private:
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnScroll(GLFWwindow* window, double x, double y);

    GLFWwindow* window = nullptr;
    bool initialised = false;
    Input input;
    // Events seen by the callbacks since the last Poll.
    int pressesPending = 0;
    double wheelPending = 0.0;
    int releasesPending = 0;
    bool releaseCarried = false;  // a release that came in the same frame as its press
    bool sPressed = false, gPressed = false, mPressed = false, escapePressed = false;
};
