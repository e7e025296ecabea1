// IScreenCapture: the engine's screen capture as the development tools see it. The frame
// is taken once it has been drawn, so a request made during the frame's update captures
// that very frame. The host says where each file went (or why it did not).
#pragma once

#include <filesystem>
#include <string>

namespace Corvel {

class IScreenCapture {
public:
    virtual ~IScreenCapture();

    // Writes the frame being drawn to `path` as PNG once it is finished, replacing any
    // file there. With alpha, the picture keeps its alpha channel; without, it is opaque.
    virtual void CaptureAtEndOfFrame(const std::filesystem::path& path, bool withAlpha) = 0;
    // The app's data folder, where files that must survive go.
    virtual std::filesystem::path DataFolder() const = 0;
};

}  // namespace Corvel
