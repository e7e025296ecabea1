// GlesComputeContext: an OpenGL ES 3.1 context without a window, for the baking kernel.
// It asks EGL for a surfaceless display first (Mesa offers one with no display server at
// all) and the default display after that; Open says what is missing when neither gives
// a context with compute shaders.
#pragma once

#include <string>

class GlesComputeContext {
public:
    GlesComputeContext() = default;
    GlesComputeContext(const GlesComputeContext&) = delete;
    GlesComputeContext& operator=(const GlesComputeContext&) = delete;
    ~GlesComputeContext();

    // Makes the context current on this thread; false with the reason.
    bool Open(std::string& error);
    // The GL_RENDERER string of the open context ("llvmpipe (LLVM 15.0.6, 256 bits)").
    std::string Renderer() const;

private:
    bool TryDisplay(void* display, std::string& error);
    void* display = nullptr;
    void* context = nullptr;
};
