// WindowTools: what the window tests share. A picture read back from a PNG, colour checks
// that allow for lighting, how this machine reaches a display, and WindowSession: the game
// binary in its window driven by control commands through pipes, one answer per command.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <stb_image.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tests/platform/TempDirectory.h"

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // rows from the top
    glm::ivec3 At(int x, int yFromBottom) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - yFromBottom) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    // Pixels within `radius` of (x, y) (origin bottom-left) for which `match` holds.
    template <class Match>
    int CountNear(double x, double y, int radius, Match match) const {
        int count = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int px = static_cast<int>(x) + dx, py = static_cast<int>(y) + dy;
                if (Inside(px, py) && match(At(px, py))) ++count;
            }
        return count;
    }

    static Picture Load(const std::string& path) {
        Picture picture;
        int channels = 0;
        unsigned char* data =
            stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
        if (!data) return picture;
        picture.rgba.assign(data,
                            data + static_cast<std::size_t>(picture.width) * picture.height * 4);
        stbi_image_free(data);
        return picture;
    }
};

inline bool Near(glm::ivec3 a, glm::vec3 colour, int tolerance) {
    const glm::ivec3 b(colour * 255.0f + 0.5f);
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           std::abs(a.z - b.z) <= tolerance;
}

// A lit surface of this colour: the same hue (channel shares within `tolerance`) at a
// brightness between a half and one and a half of the colour's own.
inline bool LitAs(glm::ivec3 pixel, glm::vec3 colour, float tolerance = 0.045f) {
    const glm::vec3 p(pixel);
    const float sum = p.x + p.y + p.z, own = (colour.x + colour.y + colour.z) * 255.0f;
    if (sum < own * 0.5f || sum > own * 1.5f) return false;
    const glm::vec3 share = p / sum, ownShare = colour * 255.0f / own;
    return glm::all(glm::lessThan(glm::abs(share - ownShare), glm::vec3(tolerance)));
}

// A strongly coloured surface of this colour, lit, shaded or under a translucent glow:
// wherever the colour has one channel above another, the pixel has too, in proportion.
inline bool TintedAs(glm::ivec3 pixel, glm::vec3 colour) {
    const glm::vec3 p(pixel);
    const float brightest = std::max(p.x, std::max(p.y, p.z));
    const float own = std::max(colour.x, std::max(colour.y, colour.z));
    if (brightest < 40.0f) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const float over = colour[i] - colour[j];
            if (over > 0.15f && p[i] - p[j] < 0.4f * over / own * brightest) return false;
        }
    return true;
}

// How the binary reaches a display here: directly, through xvfb-run, or not at all.
inline std::string Launcher() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return "";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0)
        return "xvfb-run -a -s '-screen 0 1280x1024x24' ";
    return "none";
}

class WindowSession {
public:
    using Json = nlohmann::ordered_json;

    WindowSession() = default;
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;
    ~WindowSession() { Stop(); }

    // Starts the game in a width x height window on `dir`, holding `record` (empty: a
    // first run), with its commands on a pipe.
    bool Start(const std::string& launcher, const TempDirectory& dir, const std::string& record,
               int width, int height) {
        if (!record.empty())
            std::ofstream(dir.path / "prefs.json") << nlohmann::json{{"GameSave", record}}.dump();
        errFile = (dir.path / "err").string();
        const std::string command = launcher + ANGLERS_APP_BINARY + " --control --screenshot " +
                                    (dir.path / "shot.png").string() + " --screen " +
                                    std::to_string(width) + "x" + std::to_string(height) +
                                    " --data-dir " + dir.path.string() + " 2>" + errFile;
        int toGame[2], fromGame[2];
        if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0) return false;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(toGame[0], 0);
            ::dup2(fromGame[1], 1);
            ::close(toGame[1]);
            ::close(fromGame[0]);
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toGame[0]);
        ::close(fromGame[1]);
        in = ::fdopen(toGame[1], "w");
        out = ::fdopen(fromGame[0], "r");
        return pid > 0 && in && out;
    }

    // One command, its answer; an empty object when the game has gone.
    Json Send(const Json& command) {
        if (!in || !out) return Json::object();
        std::fputs((command.dump() + "\n").c_str(), in);
        std::fflush(in);
        char* line = nullptr;
        std::size_t room = 0;
        const ssize_t got = ::getline(&line, &room, out);
        std::string answer = got > 0 ? std::string(line, static_cast<std::size_t>(got)) : "";
        std::free(line);
        if (answer.empty()) {
            ADD_FAILURE() << "the game did not answer " << command.dump() << ": " << Err();
            return Json::object();
        }
        return Json::parse(answer, nullptr, false);
    }
    Json State() { return Send({{"cmd", "state"}}); }
    void Step(int frames) { Send({{"cmd", "step"}, {"frames", frames}}); }
    void Touch(const char* phase, double x, double y) {
        const Json answer =
            Send({{"cmd", "touch"}, {"phase", phase}, {"finger", 0}, {"x", x}, {"y", y}});
        EXPECT_EQ(answer, Json({{"ok", true}})) << answer.dump();
    }
    // The picture of the game as it stands.
    Picture Shoot(const std::string& file) {
        const Json answer = Send({{"cmd", "screenshot"}, {"file", file}});
        EXPECT_EQ(answer, Json({{"ok", true}, {"file", file}})) << answer.dump();
        Picture picture = Picture::Load(file);
        if (picture.rgba.empty()) ADD_FAILURE() << "no picture in " << file << ": " << Err();
        return picture;
    }

    // Quits (saving) and waits for the game; its exit status.
    int Stop() {
        if (pid <= 0) return status;
        if (in && out) Send({{"cmd", "quit"}});
        if (in) {
            std::fclose(in);
            in = nullptr;
        }
        if (out) {
            std::fclose(out);
            out = nullptr;
        }
        int raw = 0;
        ::waitpid(pid, &raw, 0);
        pid = -1;
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return status;
    }
    std::string Err() const {
        std::ifstream file(errFile);
        return std::string((std::istreambuf_iterator<char>(file)), {});
    }

private:
    pid_t pid = -1;
    FILE* in = nullptr;
    FILE* out = nullptr;
    std::string errFile;
    int status = -1;
};

// The centre and rect of the HUD widget with that upgrade type (or path), from a state.
inline const nlohmann::ordered_json* Widget(const nlohmann::ordered_json& state,
                                            const std::string& upgradeType) {
    for (const auto& widget : state["ui"])
        if (widget.contains("upgradeType") && widget["upgradeType"] == upgradeType) return &widget;
    return nullptr;
}
