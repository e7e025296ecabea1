// CommandLine: the options the game understands. Parsing never exits or throws; a
// wrong option comes back as a message for the user.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Rect.h"

struct CommandLine {
    bool headless = false;
    bool checkContent = false;
    bool help = false;
    bool control = false;  // with --headless: commands on stdin, answers on stdout
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool screenGiven = false;       // the window opens at 540x960 unless --screen says
    std::optional<Rect> safeArea;   // pixels, bottom-left origin; unset: the whole screen
    std::optional<double> seconds;  // run length; unset: run until stopped
    std::string screenshot;         // the window: play `seconds`, write the last frame here
    std::uint64_t seed = 1;
    int msaa = -1;           // the window's samples per pixel; -1: 4, none on a software renderer
    std::string dataDir;     // empty: the platform's default
    std::string contentDir;  // empty: the content next to the sources

    static constexpr int UsageError = 64;

    // Returns the options, or nullopt with `error` set.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    static const char* Usage();
};
