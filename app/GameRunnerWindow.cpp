// GameRunner, the window: opens the window and the font first, then the store, then the
// game; each failure says what is missing and how to play instead. With --control the
// window only takes pictures: the game is driven by commands, a frame at a time.
#include <cmath>
#include <iostream>

#include "app/ControlLoop.h"
#include "app/DesktopGame.h"
#include "app/GameRunner.h"

namespace {
constexpr const char* Instead =
    "; run without a window with --headless, or on a virtual display with xvfb-run ./play";
}

int GameRunner::RunWindow() {
#if ANGLERS_HAS_WINDOW
    DesktopGame::Options windowOptions;
    windowOptions.width = options.screenGiven ? options.screenWidth : 540;
    windowOptions.height = options.screenGiven ? options.screenHeight : 960;
    windowOptions.seed = options.seed;
    windowOptions.samples = options.msaa;
    if (!options.control) windowOptions.screenshotFile = options.screenshot;
    windowOptions.seconds = options.seconds.value_or(0.0);
    DesktopGame game(windowOptions);
    std::string error;
    if (!game.Open(error)) {
        std::cerr << "anglers: " << error << Instead << "\n";
        return StartError;
    }
    if (!PrepareStore()) return StartError;
    game.SetDataFolder(dataFolder);

    if (options.control) {
        // The commands' screen is the window's drawable, so touches land where they show.
        CommandLine controlled = options;
        const glm::ivec2 size = game.FramebufferSize();
        controlled.screenWidth = size.x;
        controlled.screenHeight = size.y;
        return ControlLoop::Start(
            controlled, std::cin, std::cout,
            [&game](Scene& scene, float seconds, const std::string& file, std::string& why) {
                return game.DrawAndWrite(scene, seconds, file, why);
            });
    }

    if (!game.Boot(error)) {
        std::cerr << "anglers: " << error << "\n";
        return ContentError;
    }
    const double played = game.Run(error);
    const int status = Finish(std::lround(played / DesktopGame::FrameSeconds));
    if (!error.empty()) {
        std::cerr << "anglers: the screenshot was not written: " << error << "\n";
        return StartError;
    }
    return status;
#else
    std::cerr << "anglers: this build has no window (GLFW 3.3 or the GLES 3 headers were "
                 "missing when it was built)"
              << Instead << "\n";
    return StartError;
#endif
}
