// Window: GLFW with the native context API first and EGL second, since some drivers
// offer GLES only through one of them.
#include "platform/gl/Window.h"

#include <GLFW/glfw3.h>

namespace {
// Opens a GLFW window with an OpenGL ES context and turns its events into one input state per
// frame. The callbacks only count or latch what happened; Poll then folds those counts into input
// and clears them, so it should run once a frame. Open has to succeed before the other members
// that use the window. This string keeps GLFW's latest error text for the messages Open returns.
std::string lastGlfwError;
void OnGlfwError(int, const char* description) {
    // Copied, because GLFW's text is only good until the next error or the end of the callback.
    lastGlfwError = description ? description : "";
}
}  // namespace

// The window goes before glfwTerminate, which is called only if glfwInit succeeded, even when no
// window could be made.
Window::~Window() {
    if (window) glfwDestroyWindow(window);
    if (initialised) glfwTerminate();
}

bool Window::Open(int width, int height, bool visible, std::string& error) {
    // GLFW allows this before glfwInit, and it must come first for a failed init to leave its
    // reason.
    glfwSetErrorCallback(OnGlfwError);
    if (!glfwInit()) {
        error = "no display to open the window on (" + lastGlfwError + ")";
        return false;
    }
    initialised = true;
    for (int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
        // Hints persist between calls, so each attempt starts again from the defaults.
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
        // Multisampling is done in the renderer's own buffer, which screenshots can read.
        glfwWindowHint(GLFW_SAMPLES, 0);
        glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
        window = glfwCreateWindow(width, height, "Merge Anglers", nullptr, nullptr);
        if (window) break;
    }
    if (!window) {
        // The text is from the last error reported, normally the EGL attempt's.
        error = "no OpenGL ES 3.0 context (" + lastGlfwError + ")";
        return false;
    }
    glfwMakeContextCurrent(window);
    // Acts on the current context, so it follows glfwMakeContextCurrent.
    glfwSwapInterval(1);
    // The static callbacks find their object through this pointer, so the Window must stay at this
    // address while it is open.
    glfwSetWindowUserPointer(window, this);
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetKeyCallback(window, OnKey);
    glfwSetScrollCallback(window, OnScroll);
    return true;
}

void Window::OnMouseButton(GLFWwindow* w, int button, int action, int) {
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(w));
    if (!self || button != GLFW_MOUSE_BUTTON_LEFT) return;
    if (action == GLFW_PRESS) ++self->pressesPending;
    if (action == GLFW_RELEASE) ++self->releasesPending;
}

void Window::OnKey(GLFWwindow* w, int key, int, int action, int) {
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(w));
    // Key repeats are not GLFW_PRESS, so a key held down counts once.
    if (!self || action != GLFW_PRESS) return;
    if (key == GLFW_KEY_S) self->sPressed = true;
    if (key == GLFW_KEY_G) self->gPressed = true;
    if (key == GLFW_KEY_M) self->mPressed = true;
    if (key == GLFW_KEY_ESCAPE) self->escapePressed = true;
}

void Window::OnScroll(GLFWwindow* w, double, double y) {
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(w));
    // Summed, as several scroll events, some of them fractions of a notch, can arrive within a
    // frame.
    if (self) self->wheelPending += y;
}

void Window::Poll() {
    glfwPollEvents();
    // Read before the flags are cleared: the branches below need last frame's state.
    const bool wasDown = input.mouseDown || input.mouseHeld;
    input.mouseDown = false;
    input.mouseUp = false;
    if (releaseCarried) {
        // The release of last frame's quick click.
        input.mouseUp = true;
        input.mouseHeld = false;
        releaseCarried = false;
    } else if (pressesPending > 0 && !wasDown) {
        input.mouseDown = true;
        input.mouseHeld = false;
        // With both press and release pending, this frame reports only the press; the next takes
        // the first branch and reports the release, and the one after that neither.
        releaseCarried = releasesPending > 0;
    } else if (wasDown && releasesPending > 0) {
        input.mouseUp = true;
        input.mouseHeld = false;
    } else {
        input.mouseHeld = wasDown;
    }
    pressesPending = releasesPending = 0;

    double x = 0, y = 0;
    glfwGetCursorPos(window, &x, &y);
    int ww = 1, wh = 1;
    glfwGetWindowSize(window, &ww, &wh);
    const glm::ivec2 fb = FramebufferSize();
    const float sx = static_cast<float>(fb.x) / static_cast<float>(ww > 0 ? ww : 1);
    const float sy = static_cast<float>(fb.y) / static_cast<float>(wh > 0 ? wh : 1);
    // GLFW gives the cursor in window units from the top left. In an 800x600 window with a
    // 1600x1200 framebuffer, (100, 50) becomes (200, 1100).
    input.mouse = {static_cast<float>(x) * sx, static_cast<float>(wh - y) * sy};

    input.upHeld = glfwGetKey(window, GLFW_KEY_UP) == GLFW_PRESS;
    input.downHeld = glfwGetKey(window, GLFW_KEY_DOWN) == GLFW_PRESS;
    input.wheel = static_cast<float>(wheelPending);
    wheelPending = 0.0;
    input.leftShiftHeld = glfwGetKey(window, GLFW_KEY_LEFT_SHIFT) == GLFW_PRESS;
    input.sHeld = glfwGetKey(window, GLFW_KEY_S) == GLFW_PRESS;
    input.gHeld = glfwGetKey(window, GLFW_KEY_G) == GLFW_PRESS;
    // Latched by OnKey, so a tap that ends before this call still counts, while the held flags
    // above show only the state now.
    input.pressedS = sPressed;
    input.pressedG = gPressed;
    input.pressedM = mPressed;
    input.pressedEscape = escapePressed;
    sPressed = gPressed = mPressed = escapePressed = false;
}

void Window::Wait(double seconds) {
    // Callbacks can run in here as well; what they record waits for the next Poll.
    glfwWaitEventsTimeout(seconds);
}

void Window::Swap() {
    glfwSwapBuffers(window);
}

bool Window::CloseRequested() const {
    return glfwWindowShouldClose(window);
}

bool Window::Hidden() const {
    // A window opened with visible false counts as hidden too.
    return glfwGetWindowAttrib(window, GLFW_ICONIFIED) ||
           !glfwGetWindowAttrib(window, GLFW_VISIBLE);
}

glm::ivec2 Window::FramebufferSize() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    return {w, h};
}

double Window::Now() {
    // Seconds since glfwInit, so it is meaningful only once Open has run.
    return glfwGetTime();
}
