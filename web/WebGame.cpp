// WebGame: start-up in the order that leaves the save alone when something is missing
// (font and WebGL first, then the store), the page's frame loop, and the canvas.
#include "web/WebGame.h"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/ControlInterface.h"
#include "app/SteppedGame.h"
#include "framework/services/AndroidVibration.h"
#include "platform/audio/AudioOutput.h"
#include "platform/draw/DrawList.h"
#include "platform/draw/GlyphAtlas.h"
#include "platform/draw/PngFile.h"
#include "platform/gl/GlRenderer.h"
#include "platform/openal/OpenAlBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/store/FilePreferenceStore.h"
#include "shell/GameMain.h"
#include "shell/SaveStorage.h"
#include "shell/Singleton.h"
#include "web/WebPage.h"
#include "web/WebVibration.h"

// Defined here, where the headers above complete the types that WebGame.h only forward-declares
// for its unique_ptr members.
WebGame::WebGame() = default;

// The control interface was built on *game, so it goes before the game does. The two backends were
// handed to static setters, not kept as members, so they have to be cleared by hand.
WebGame::~WebGame() {
    control.reset();
    game.reset();
    AudioOutput::SetBackend(nullptr);
    Corvel::AndroidVibration::SetBackend(nullptr);
}

bool WebGame::Start(std::string& error) {
    font = std::make_unique<GlyphAtlas>();
    std::string why;
    if (!font->Load(WebPage::FontFile, why)) {
        error = "the game's font is missing from the download: " + why;
        return false;
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = true;  // the renderer's frame is RGBA, and a resolve keeps the format
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;  // the renderer multisamples in its own buffer
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(WebPage::Canvas, &attributes);
    if (context <= 0) {
        error = "this browser has no WebGL 2, which the game draws with";
        return false;
    }
    emscripten_webgl_make_context_current(context);
    // Sizes the canvas before the renderer starts, and fills `canvas`, which the game's options
    // take their screen size from further down.
    FitCanvas();
    renderer = std::make_unique<GlRenderer>();
    if (!renderer->Init(why)) {
        error = "WebGL 2 cannot draw the game: " + why;
        return false;
    }
    drawList = std::make_unique<DrawList>();

    auto installed = SaveStorage::Install(WebPage::SaveFolder);
    if (!installed.Ok()) {
        error = installed.error;
        return false;
    }
    // A store that refuses to save does not stop the start: the player is told and the game goes
    // on.
    if (const std::string refused = PreferenceStore::Current().SavingRefused(); !refused.empty())
        WebPage::Notice("Progress will not be saved in this browser: " + refused);

    auto sound = std::make_unique<OpenAlBackend>();
    if (sound->Open(why)) {
        AudioOutput::SetBackend(std::move(sound));
        WebPage::StartSoundOnFirstTouch();
    } else {
        std::cerr << "anglers: " << why << ": playing without sound\n";
    }
    GameMain::withSound = true;
    Corvel::AndroidVibration::SetBackend(std::make_unique<WebVibration>());

    SteppedGame::Options options;
    options.screenWidth = canvas.x;
    options.screenHeight = canvas.y;
    game = std::make_unique<SteppedGame>(options);
    FitCanvas();  // the safe area, now that the game's screen exists
    if (!game->Boot(error)) return false;
    control = std::make_unique<ControlInterface>(*game);
    // "screenshot" writes the canvas as it stands into the page's files (FS.readFile).
    control->SetScreenshotter(
        [this](Scene& scene, float gameSeconds, const std::string& file, std::string& why) {
            // Draws the scene afresh at the time the control interface passes in, so the file does
            // not depend on when Render last ran.
            drawList->Build(scene, Camera::Main(), font.get(), gameSeconds);
            renderer->Draw(*drawList, font.get(), canvas.x, canvas.y);
            renderer->ReadPixels(canvas.x, canvas.y, pixels);
            return PngFile::Write(file, canvas.x, canvas.y, pixels, false, why);
        });
    // Stays null when the current store is of another kind, and TakeSavesToStorage then does
    // nothing.
    store = dynamic_cast<FilePreferenceStore*>(&PreferenceStore::Current());
    if (store) savesTaken = store->DurableSaves();
    return true;
}

// The canvas's drawing buffer follows its laid-out size at the device's pixel ratio; the
// game's screen and safe area follow the buffer.
void WebGame::FitCanvas() {
    const glm::vec2 css = WebPage::CanvasCssSize();
    const double ratio = WebPage::PixelRatio();
    // Rounded to whole pixels: 390.4 CSS pixels at a ratio of 2.625 are 1024.8, so 1025. A canvas
    // laid out with no size still gets one pixel.
    const glm::ivec2 pixels{std::max(1, static_cast<int>(std::lround(css.x * ratio))),
                            std::max(1, static_cast<int>(std::lround(css.y * ratio)))};
    // Setting a canvas's size clears it even when the size is the same, so it is set only on a
    // change.
    if (pixels != canvas) {
        canvas = pixels;
        emscripten_set_canvas_element_size(WebPage::Canvas, pixels.x, pixels.y);
    }
    // Outside the check above, because the CSS size can change while the pixels do not: 400 at
    // ratio 2 and 800 at ratio 1 are both 800 pixels, but touches scale differently.
    touches.SetView(css, canvas);
    if (Screen::width != canvas.x || Screen::height != canvas.y) {
        Screen::SetResolution(canvas.x, canvas.y);
    }
    const Rect safe = WebPage::SafeArea(canvas);
    if (!(safe == Screen::safeArea)) Screen::safeArea = safe;
}

void WebGame::Render() {
    Scene* scene = game->GetEngine().scene();
    if (!scene) return;
    drawList->Build(*scene, Camera::Main(), font.get(), seconds);
    renderer->Draw(*drawList, font.get(), canvas.x, canvas.y);
}

void WebGame::Play(float elapsed) {
    // Time beyond the cap is dropped, not caught up: after a stall of 0.25 s, 0.1 s is owed, which
    // plays as six frames.
    owed = std::min(owed + elapsed, LongestFrame);
    // A display slightly slower than 60 Hz still gets a frame each time.
    constexpr float Slack = 0.002f;
    while (owed >= FrameSeconds - Slack) {
        // Fed before each step, not once per call, so a tap's press and lift land in successive
        // steps even when both run here.
        touches.Feed(game->Touches());
        game->Step();
        seconds += FrameSeconds;
        // A step taken early through the slack must not leave a debt. At 120 Hz one call leaves
        // 0.0083 s owed and the next reaches 0.0167 s, so every second call steps.
        owed = std::max(0.0f, owed - FrameSeconds);
    }
}

void WebGame::AnimationFrame(double milliseconds) {
    if (hidden) return;
    const double began = emscripten_get_now();
    if (layoutChanged) {
        layoutChanged = false;
        FitCanvas();
    }
    if (!controlled) {
        // The first frame, and the first after a change of visibility, has no earlier time to
        // measure from and counts as one game frame. The clamp also turns a clock that steps back
        // into zero.
        const float elapsed =
            lastFrame < 0.0
                ? FrameSeconds
                : static_cast<float>(std::clamp((milliseconds - lastFrame) / 1000.0, 0.0,
                                                static_cast<double>(LongestFrame)));
        lastFrame = milliseconds;
        Play(elapsed);
        TakeSavesToStorage();
    }
    Render();
    if (!controlled) {
        if (finishDrawing) {
            // Reading a pixel back waits for the browser to have drawn the whole frame.
            std::uint8_t pixel[4];
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        }
        const double spent = emscripten_get_now() - began;
        times.total += spent;
        times.worst = std::max(times.worst, spent);
        ++times.frames;
    }
    if (!announced) {
        announced = true;
        WebPage::Running();
    }
}

// Only sets a flag, so a burst of resize events costs one fit, at the next animation frame that
// runs.
void WebGame::LayoutChanged() {
    layoutChanged = true;
}

void WebGame::MeasureFrames(bool finish) {
    times = FrameTimes{};
    finishDrawing = finish;
}

void WebGame::SetHidden(bool nowHidden) {
    // The visibility event and the page's own call can both report the same change; the second one
    // ends here.
    if (nowHidden == hidden) return;
    hidden = nowHidden;
    lastFrame = -1.0;
    owed = 0.0f;
    if (!hidden) return;
    // Order matters: the record is written to the store first, then the save folder goes to the
    // browser's storage. The last flush is unconditional, since TakeSavesToStorage flushes only
    // when the count of durable saves has moved.
    if (Singleton::HasRecord()) Singleton::SaveNow();
    TakeSavesToStorage();
    WebPage::FlushSaves();
}

std::string WebGame::Control(std::string_view line) {
    if (!controlled) {
        // Nothing sets this back, so the page's loop never plays again; real time still owed is
        // dropped.
        controlled = true;
        owed = 0.0f;
    }
    // Fingers of the page that came since the last command go in first, in order.
    touches.FeedAll(game->Touches());
    const long before = control->Frame();
    std::string answer = control->Handle(line);
    // Game time follows the frames the command stepped: 30 frames add half a second, and a command
    // that steps none adds nothing.
    seconds += static_cast<float>(control->Frame() - before) * FrameSeconds;
    TakeSavesToStorage();
    return answer;
}

void WebGame::TakeSavesToStorage() {
    if (!store) return;
    const std::uint64_t durable = store->DurableSaves();
    if (durable != savesTaken) {
        savesTaken = durable;
        saveFailureShown = false;
        WebPage::FlushSaves();
    } else if (!store->Flush() && !saveFailureShown) {
        saveFailureShown = true;
        WebPage::Notice("Progress could not be saved; the game goes on and tries again.");
    }
}
