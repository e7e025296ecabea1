// GlesComputeContext: plain EGL, no surface: the kernel writes into textures only.
#include "tools/gl/GlesComputeContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl31.h>

#include <cstring>

// Sets up an OpenGL ES context that can run compute shaders with no window or surface. Open tries
// up to two displays, and TryDisplay takes each through the EGL steps, undoing its own work when
// one fails. The handles are stored only after full success, so a null display tells the
// destructor there is nothing to release. GL objects made in the context must be deleted before it
// goes.
GlesComputeContext::~GlesComputeContext() {
    if (!display) return;
    auto d = static_cast<EGLDisplay>(display);
    // Released first, because EGL puts off destroying a context that is still current.
    eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context) eglDestroyContext(d, static_cast<EGLContext>(context));
    eglTerminate(d);
}

bool GlesComputeContext::TryDisplay(void* candidate, std::string& error) {
    auto d = static_cast<EGLDisplay>(candidate);
    // Leaves `error` alone, which is why Open starts `why` with a message.
    if (d == EGL_NO_DISPLAY) return false;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(d, &major, &minor)) {
        error = "EGL could not start on the display";
        return false;
    }
    const char* extensions = eglQueryString(d, EGL_EXTENSIONS);
    // Without this extension a context cannot be made current with no surface, as done below.
    if (!extensions || !std::strstr(extensions, "EGL_KHR_surfaceless_context")) {
        error = "EGL has no surfaceless contexts";
        eglTerminate(d);
        return false;
    }
    // eglCreateContext makes a context for the API bound at that moment, so this comes before it.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = "EGL offers no OpenGL ES";
        eglTerminate(d);
        return false;
    }
    // No surface is drawn to, so any surface type will do.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // The call can succeed with no match, so the count is checked as well.
    if (!eglChooseConfig(d, configAttributes, &config, 1, &configs) || configs < 1) {
        error = "EGL has no OpenGL ES 3 configuration";
        eglTerminate(d);
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 1,
                                        EGL_NONE};
    EGLContext made = eglCreateContext(d, config, EGL_NO_CONTEXT, contextAttributes);
    if (made == EGL_NO_CONTEXT) {
        error = "the driver gives no OpenGL ES 3.1 context (compute shaders need 3.1)";
        eglTerminate(d);
        return false;
    }
    if (!eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, made)) {
        error = "the OpenGL ES 3.1 context cannot be made current";
        eglDestroyContext(d, made);
        eglTerminate(d);
        return false;
    }
    display = d;
    context = made;
    return true;
}

bool GlesComputeContext::Open(std::string& error) {
    // `first` stays empty if the surfaceless display is not tried, and the final message then
    // names only the default one.
    std::string why = "EGL found no display", first;
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // eglGetProcAddress may return a pointer for a function the driver lacks, so the extension
    // string must confirm it. That string is itself null where EGL has no client extensions.
    if (getPlatformDisplay && clientExtensions &&
        std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        if (TryDisplay(
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr),
                why))
            return true;
        // Saved now, since the next attempt may overwrite `why`.
        first = "surfaceless: " + why + "; ";
    }
    if (TryDisplay(eglGetDisplay(EGL_DEFAULT_DISPLAY), why)) return true;
    error = "no OpenGL ES 3.1 context for the compute kernel (" + first + "display: " + why + ")";
    return false;
}

std::string GlesComputeContext::Renderer() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null without a current context, and a std::string must not be built from
    // null.
    return name ? name : "";
}
