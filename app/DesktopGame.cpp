// DesktopGame: the input phase takes the mouse and the development keys, the render phase
// draws the scene; the loop around the engine keeps to the clock, pauses while minimised
// and writes the captures the scene asked for after a frame is drawn and before it is shown.
#include "app/DesktopGame.h"

#if ANGLERS_HAS_WINDOW

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>
#include <vector>

#include "app/MouseTouchSource.h"
#include "app/StopSignals.h"
#include "framework/services/DevelopmentKeys.h"
#include "framework/services/IScreenCapture.h"
#include "framework/services/MultiPlatformTouchUtils.h"
#include "framework/services/ScreenShot.h"
#include "platform/PlatformTypes.h"
#include "platform/audio/AudioOutput.h"
#include "platform/content/AssetDatabase.h"
#include "platform/draw/DrawList.h"
#include "platform/draw/GlyphAtlas.h"
#include "platform/draw/PngFile.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/Window.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

// The screen capture the scene's tools ask: requests wait for the frame to be drawn.
class DesktopGame::Capture : public Corvel::IScreenCapture {
public:
    struct Request {
        std::string path;
        bool withAlpha = false;
    };

    void CaptureAtEndOfFrame(const std::filesystem::path& path, bool withAlpha) override {
        pending.push_back(Request{path.string(), withAlpha});
    }
    std::filesystem::path DataFolder() const override { return dataFolder; }

    std::vector<Request> pending;
    std::filesystem::path dataFolder;
};
#include "shell/GameMain.h"
#if ANGLERS_HAS_SOUND
#include "platform/openal/OpenAlBackend.h"
#endif

struct DesktopGame::Parts {
    Window window;
    GlRenderer renderer;
    GlyphAtlas font;
    DrawList drawList;
    MouseTouchSource mouse;
    Capture capture;
    std::unique_ptr<Engine> engine;
    bool sound = false;  // the sound backend is ours to put back
    glm::ivec2 framebuffer{0};
    float seconds = 0.0f;  // game time shown on the water
    std::vector<std::uint8_t> pixels;
};

DesktopGame::DesktopGame(Options options) : options(std::move(options)) {}

DesktopGame::~DesktopGame() {
    if (!parts) return;
    if (Corvel::MultiPlatformTouchUtils::Source() == &parts->mouse)
        Corvel::MultiPlatformTouchUtils::SetSource(nullptr);
    if (Corvel::ScreenShot::Capture() == &parts->capture) Corvel::ScreenShot::SetCapture(nullptr);
    Corvel::DevelopmentKeys::Reset();
    parts->engine.reset();  // the scene goes while the context still lives
    if (parts->sound) {
        AudioOutput::SetBackend(nullptr);  // after the scene: its sources give voices back
        GameMain::withSound = false;
    }
}

// Screenshots are silent (nothing to hear, and a test run should not sound); a window
// without a sound device plays silently and says so once.
void DesktopGame::OpenSound() {
    parts->sound = true;
    GameMain::withSound = true;
    if (!options.screenshotFile.empty()) return;
#if ANGLERS_HAS_SOUND
    auto device = std::make_unique<OpenAlBackend>();
    std::string why;
    if (device->Open(why)) {
        AudioOutput::SetBackend(std::move(device));
        return;
    }
    std::cerr << "anglers: " << why << ": playing without sound\n";
#else
    std::cerr << "anglers: this build has no sound (OpenAL Soft was missing when it was built)\n";
#endif
}

void DesktopGame::SetDataFolder(std::filesystem::path folder) {
    options.dataFolder = std::move(folder);
    if (parts) parts->capture.dataFolder = options.dataFolder;
}

glm::ivec2 DesktopGame::FramebufferSize() const {
    return parts ? parts->window.FramebufferSize() : glm::ivec2(0);
}

bool DesktopGame::Open(std::string& error) {
    parts = std::make_unique<Parts>();
    parts->capture.dataFolder = options.dataFolder;
    parts->capture.pending.reserve(4);
    const std::string fontPath = GlyphAtlas::FindSystemFont();
    if (fontPath.empty()) {
        error = "no font: DejaVu Sans (the fonts-dejavu-core package) is not installed";
        return false;
    }
    std::string why;
    if (!parts->font.Load(fontPath, why)) {
        error = "no usable font: " + why;
        return false;
    }
    if (!parts->window.Open(options.width, options.height, true, why)) {
        error = why;
        return false;
    }
    if (!parts->renderer.Init(why, options.samples)) {
        error = "the GLES 3 context cannot draw the game: " + why;
        return false;
    }
    if (options.samples < 0 && options.screenshotFile.empty() &&
        GlRenderer::IsSoftwareRenderer(parts->renderer.RendererName()))
        std::cerr << "anglers: drawing on the processor (" << parts->renderer.RendererName()
                  << "): multisampling off for the frame rate; --msaa 4 turns it on\n";
    return true;
}

bool DesktopGame::Boot(std::string& error) {
    Random::InitState(options.seed);
    const glm::ivec2 fb = parts->window.FramebufferSize();
    Screen::SetResolution(std::max(fb.x, 1), std::max(fb.y, 1));
    // A picture taken after N seconds is the same every time: loads finish at once.
    AssetDatabase::SetAsyncCompletesAtOnce(!options.screenshotFile.empty());
    OpenSound();
    parts->engine = std::make_unique<Engine>();
    Engine& engine = *parts->engine;
    Parts* p = parts.get();
    engine.AddPhase(EnginePhase::Input, [p](Scene& scene, float) {
        const Window::Input& in = p->window.GetInput();
        MouseTouchSource::Frame frame;
        frame.down = in.mouseDown;
        frame.held = in.mouseHeld;
        frame.up = in.mouseUp;
        frame.position = in.mouse;
        frame.pinchOut = in.upHeld;
        frame.pinchIn = in.downHeld;
        frame.wheel = in.wheel;
        p->mouse.BeginFrame(scene, frame);
        Corvel::DevelopmentKeys::SetFrame({in.leftShiftHeld, in.sHeld, in.gHeld},
                                          {false, in.pressedS, in.pressedG});
    });
    InstallEngineFacilities(engine);
    AssetDatabase::Attach(engine);
    engine.AddPhase(EnginePhase::Render, [p](Scene& scene, float) {
        p->drawList.Build(scene, Camera::Main(), &p->font, p->seconds);
        p->renderer.Draw(p->drawList, &p->font, p->framebuffer.x, p->framebuffer.y);
    });
    Corvel::MultiPlatformTouchUtils::Reset();
    Corvel::MultiPlatformTouchUtils::SetSource(&parts->mouse);
    Corvel::ScreenShot::SetCapture(&parts->capture);
    if (!engine.LoadSceneNow("GameScene")) {
        error = "the game scene could not be built";
        return false;
    }
    return true;
}

void DesktopGame::Frame(float dt) {
    parts->framebuffer = parts->window.FramebufferSize();
    Screen::SetResolution(std::max(parts->framebuffer.x, 1), std::max(parts->framebuffer.y, 1));
    parts->seconds += dt;
    parts->engine->Tick(dt);
}

bool DesktopGame::WriteFrame(const std::string& path, bool keepAlpha, std::string& error) {
    const glm::ivec2 fb = parts->framebuffer;
    parts->renderer.ReadPixels(fb.x, fb.y, parts->pixels);
    return PngFile::Write(path, fb.x, fb.y, parts->pixels, keepAlpha, error);
}

void DesktopGame::WriteRequestedCaptures() {
    for (const Capture::Request& request : parts->capture.pending) {
        std::string why;
        if (WriteFrame(request.path, request.withAlpha, why))
            std::cout << "screenshot written to " << request.path << "\n" << std::flush;
        else
            std::cerr << "anglers: screenshot not written: " << why << "\n";
    }
    parts->capture.pending.clear();
}

bool DesktopGame::DrawAndWrite(Scene& scene, float seconds, const std::string& path,
                               std::string& error) {
    parts->window.Poll();  // keeps the window answering its display
    parts->framebuffer = parts->window.FramebufferSize();
    parts->drawList.Build(scene, Camera::Main(), &parts->font, seconds);
    parts->renderer.Draw(parts->drawList, &parts->font, parts->framebuffer.x, parts->framebuffer.y);
    const bool written = WriteFrame(path, false, error);
    parts->window.Swap();
    return written;
}

double DesktopGame::Run(std::string& error) {
    using Clock = std::chrono::steady_clock;
    Window& window = parts->window;
    const bool fixed = !options.screenshotFile.empty();
    // The first frame shows the game as it starts, at time 0: no time has passed before
    // it (a fade that begins in it still covers it whole). Then N seconds of fixed frames.
    const long frames = fixed ? std::lround(options.seconds / FrameSeconds) + 1 : -1;
    double played = 0.0;
    double last = Window::Now();
    const auto started = Clock::now();
    auto nextFrame = started;
    bool first = true;
    for (long frame = 0; !StopSignals::Requested();) {
        window.Poll();
        const Window::Input& in = window.GetInput();
        if (window.CloseRequested() || in.pressedEscape) break;
        if (!fixed && window.Hidden()) {
            // Minimised: nothing is played, and the time away is not caught up afterwards.
            window.Wait(0.1);
            last = Window::Now();
            nextFrame = Clock::now();
            continue;
        }
        const double now = Window::Now();
        const float dt = first   ? 0.0f
                         : fixed ? FrameSeconds
                                 : static_cast<float>(std::clamp(
                                       now - last, 0.0, static_cast<double>(LongestFrame)));
        first = false;
        last = now;
        Frame(dt);
        played += dt;
        WriteRequestedCaptures();
        if (in.pressedM) {
            AudioOutput::ToggleMuted();
            std::cout << (AudioOutput::Muted() ? "sound off (M turns it on)\n" : "sound on\n")
                      << std::flush;
        }
        if (fixed && ++frame >= frames) {
            const double wall = std::chrono::duration<double>(Clock::now() - started).count();
            const GlRenderer& renderer = parts->renderer;
            if (WriteFrame(options.screenshotFile, false, error))
                std::cout << "screenshot written to " << options.screenshotFile << " after "
                          << frame << " frames drawn at " << std::lround(frame / wall)
                          << " frames per second ("
                          << (renderer.Samples() ? std::to_string(renderer.Samples()) + "x"
                                                 : std::string("no"))
                          << " multisampling, " << renderer.RendererName() << ")\n";
            break;
        }
        window.Swap();
        // Where vsync does not hold the pace (a virtual display, a driver that ignores the
        // swap interval), the loop keeps to the target frame rate itself.
        if (!fixed && Time::targetFrameRate > 0) {
            const auto period = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / Time::targetFrameRate));
            nextFrame = std::max(nextFrame + period, Clock::now() - period);
            std::this_thread::sleep_until(nextFrame);
        }
    }
    return played;
}

#endif  // ANGLERS_HAS_WINDOW
