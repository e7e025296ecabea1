#include "app/GameRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/ContentLocation.h"
#include "app/ControlLoop.h"
#include "app/StopSignals.h"
#include "game/model/ContentRules.h"
#include "platform/PlatformTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/math/Random.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "shell/SaveStorage.h"
#include "shell/ShellTypes.h"
#include "shell/Singleton.h"

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

std::string ContentDirectory(const CommandLine& options) {
    return options.contentDir.empty() ? ContentLocation::Default() : options.contentDir;
}

}  // namespace

int GameRunner::Run() {
    RegisterAllTypes();
    if (int status = CheckContent(); status != 0 || options.checkContent) return status;
    if (StopSignals::Requested()) {
        std::cerr << "anglers: stopped by " << StopSignals::Name(StopSignals::Which())
                  << " before the game started; the stored progress is as it was\n";
        return 0;
    }
    if (!options.headless) return RunWindow();
    if (!PrepareStore()) return StartError;
    if (options.control) return ControlLoop::Start(options, std::cin, std::cout);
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
    dataFolder = installed.path;
    return installed.Ok();
}

int GameRunner::RunHeadless() {
    Random::InitState(options.seed);
    Screen::SetResolution(options.screenWidth, options.screenHeight);
    if (options.safeArea) Screen::safeArea = *options.safeArea;  // checked against the screen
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

    const long frames =
        options.seconds ? std::lround(*options.seconds / FrameSeconds) : -1;  // -1: until stopped
    // A timed run goes as fast as it can; an open-ended one keeps to the clock.
    auto nextFrame = std::chrono::steady_clock::now();
    long frame = 0;
    bool announced = false;
    for (; (frames < 0 || frame < frames) && !StopSignals::Requested(); ++frame) {
        engine.Tick(FrameSeconds);
        // Said once progress is loaded: from then on a stop signal saves it.
        if (!options.seconds && !announced && Singleton::HasRecord()) {
            std::cout << "Merge Anglers is running headless; Ctrl-C saves and quits.\n"
                      << std::flush;
            announced = true;
        }
        if (frames < 0) {
            nextFrame += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(nextFrame);
        }
    }
    return Finish(frame);
}

// Saves, waits until the save is on disk, and ends with one line on stderr: how long the
// game ran, what the player has, and where the progress went.
int GameRunner::Finish(long frames) {
    PreferenceStore& store = PreferenceStore::Current();
    const bool hasRecord = Singleton::HasRecord();
    const bool accepted = hasRecord && Singleton::SaveNow();
    const bool durable = store.Flush();
    const std::string refused = store.SavingRefused();

    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(frames) * FrameSeconds);
    std::string line = "anglers: ";
    if (StopSignals::Requested())
        line += std::string("stopped by ") + StopSignals::Name(StopSignals::Which()) + " after ";
    else
        line += "ran ";
    line += std::string(seconds) + " s of game time";
    if (hasRecord) {
        const SaveData& record = Singleton::instance->saveData;
        line += "; money " + std::to_string(record.money) + ", fishermen " +
                std::to_string(record.existCharacterInfos.size());
    }
    int status = 0;
    if (!refused.empty()) {
        line += "; progress not saved: " + refused;
        // Saving stopped in play (the folder's lock was lost): progress was lost.
        if (store.SavingStopped()) status = StartError;
    } else if (!hasRecord) {
        line += "; nothing was loaded, so the stored progress is as it was";
    } else if (accepted && durable) {
        line += "; progress saved in " + store.Where();
    } else {
        line += "; progress could not be saved in " + store.Where();
        status = StartError;
    }
    std::cerr << line << "\n";
    return status;
}
