#include "app/GameRunner.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/ContentLocation.h"
#include "game/model/ContentRules.h"
#include "platform/PlatformTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/math/Random.h"
#include "platform/scene/Engine.h"
#include "shell/SaveStorage.h"
#include "shell/ShellTypes.h"
#include "shell/Singleton.h"

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
std::atomic<bool> stopRequested{false};

void OnStopSignal(int) {
    stopRequested = true;
}

std::string ContentDirectory(const CommandLine& options) {
    return options.contentDir.empty() ? ContentLocation::Default() : options.contentDir;
}

}  // namespace

int GameRunner::Run() {
    RegisterAllTypes();
    if (int status = CheckContent(); status != 0 || options.checkContent) return status;
    if (!PrepareStore()) return StartError;
    return RunHeadless();
}

// Every start checks all content first: a broken file is named with its place, and the
// game does not start on it.
int GameRunner::CheckContent() {
    const ContentReport report = ::CheckContent(ContentDirectory(options));
    if (!report.Empty()) {
        report.Print(std::cerr);
        std::cerr << "anglers: " << report.Count() << " content problem(s) in "
                  << ContentDirectory(options) << "\n";
        return ContentError;
    }
    if (options.checkContent) std::cout << "content ok: " << ContentDirectory(options) << "\n";
    return 0;
}

bool GameRunner::PrepareStore() {
    auto installed = SaveStorage::Install(options.dataDir);
    if (!installed.Ok()) std::cerr << "anglers: " << installed.error << "\n";
    return installed.Ok();
}

int GameRunner::RunHeadless() {
    Random::InitState(options.seed);
    // The content check has just loaded everything from this root; the game uses it as is.
    // Headless runs are repeatable: loads finish at once instead of on the next frame.
    AssetDatabase::SetAsyncCompletesAtOnce(true);

    Engine engine;
    InstallEngineFacilities(engine);
    AssetDatabase::Attach(engine);
    if (!engine.LoadSceneNow("GameScene")) {
        AssetDatabase::Report().Print(std::cerr);
        std::cerr << "anglers: the game scene could not be built\n";
        return ContentError;
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    if (!options.seconds)
        std::cout << "Merge Anglers is running headless (the window comes later); "
                     "Ctrl-C saves and quits.\n"
                  << std::flush;
    const long frames =
        options.seconds ? std::lround(*options.seconds / FrameSeconds) : -1;  // -1: until stopped
    // A timed run goes as fast as it can; an open-ended one keeps to the clock.
    auto nextFrame = std::chrono::steady_clock::now();
    for (long frame = 0; (frames < 0 || frame < frames) && !stopRequested; ++frame) {
        engine.Tick(FrameSeconds);
        if (frames < 0) {
            nextFrame += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(nextFrame);
        }
    }

    if (Singleton::instance && !Singleton::Save()) {
        std::cerr << "anglers: progress could not be written\n";
        return StartError;
    }
    return 0;
}
