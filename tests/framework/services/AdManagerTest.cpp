// AdManager's start-up and the analytics it starts: the guard and the developer messages,
// the settings as content, and the shipped backend's local file, off unless asked for.
#include "framework/services/AdManager.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/ECSDefinition.h"
#include "framework/FrameworkTypes.h"
#include "framework/TypeRegistrar.h"
#include "framework/services/AnalyticsSettings.h"
#include "framework/services/IAnalytics.h"
#include "framework/services/LocalFileAnalytics.h"
#include "platform/content/AssetDatabase.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "tests/framework/ECSDefinitionReset.h"
#include "tests/platform/TempDirectory.h"

namespace {

using Corvel::AdManager;
using Corvel::AnalyticsSettings;
using Corvel::LocalFileAnalytics;

// Wakes AdManager on scene objects and checks what it prints, whether it starts the analytics
// backend, and what that backend writes to disk. The AdManagerStart tests install a backend
// through the static AdManager::SetAnalytics before a manager wakes, then read stderr and the
// backend's state; the backend is either a counting fake or a real LocalFileAnalytics. The
// LocalFileAnalytics tests drive the backend directly in a temporary folder, and one test loads
// AnalyticsSettings from JSON and reads the content report. The installed backend is shared by the
// whole program, so the fixture clears it after each test.
class CountingAnalytics : public Corvel::IAnalytics {
public:
    int initialized = 0;
    const AnalyticsSettings* settings = nullptr;
    void Initialize(const AnalyticsSettings& s) override {
        ++initialized;
        settings = &s;
    }
    bool IsInitialized() const override { return initialized > 0; }
    void RecordEvent(std::string_view) override {}
};

// Parses every line on its own, so a broken record throws and fails the test instead of being
// skipped. A file that does not exist gives an empty list, because the stream then yields no
// lines.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class AdManagerStart : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the static pointer is cleared while the counting
    // backend still exists, and the next test starts without a backend.
    ~AdManagerStart() override { AdManager::SetAnalytics(nullptr); }
    // An AdManager created on a new object, as the scene's load creates it.
    std::string Create(AnalyticsSettings* settings) {
        // The capture opens before the object exists, so everything said while waking is in the
        // returned text. GoogleTest allows one stderr capture at a time, so a caller must not have
        // its own open.
        testing::internal::CaptureStderr();
        SceneObject* holder = scene.CreateObject("AdManager");
        // The object is off while the component is added and given its settings. Switching it on
        // is what wakes the manager, so it sees the caller's settings from the start.
        holder->SetActive(false);
        holder->AddBehaviour<AdManager>()->settings = settings;
        holder->SetActive(true);
        return testing::internal::GetCapturedStderr();
    }
    Scene scene{"GameScene"};
    CountingAnalytics analytics;
};

TEST_F(AdManagerStart, WithoutSettingsItTellsTheDeveloperAndStartsNothing) {
    AdManager::SetAnalytics(&analytics);
    const std::string said = Create(nullptr);
    // Compares the whole output, so a second message would fail here as well as a wrong one.
    EXPECT_EQ(said, std::string(AdManager::MissingSettingsMessage) + "\n");
    EXPECT_NE(said.find("AnalyticsSettings"), std::string::npos);  // names what to make
    EXPECT_EQ(analytics.initialized, 0);
}

TEST_F(AdManagerStart, WithSettingsItSaysSoAndInitialisesOnce) {
    AdManager::SetAnalytics(&analytics);
    AnalyticsSettings settings;
    const std::string said = Create(&settings);
    EXPECT_EQ(said, std::string(AdManager::InitialisingMessage) + "\n");
    EXPECT_EQ(analytics.initialized, 1);
    // Compares addresses: the backend must be handed the very settings object the manager holds,
    // not a copy of it.
    EXPECT_EQ(analytics.settings, &settings);

    // Without a backend it says that too, and nothing breaks.
    AdManager::SetAnalytics(nullptr);
    // This is a second manager in the same scene. It must print both lines, the attempt first and
    // the missing backend after it.
    EXPECT_EQ(Create(&settings), std::string(AdManager::InitialisingMessage) + "\n" +
                                     AdManager::NoBackendMessage + "\n");
}

TEST(LocalFileAnalytics, RecordsNothingAndMakesNoFileUnlessAskedTo) {
    TempDirectory data;
    LocalFileAnalytics analytics(data.path);
    AnalyticsSettings settings;  // recordEvents is off by default
    analytics.Initialize(settings);
    analytics.RecordEvent("caught");
    // Started and recording are separate states: with recordEvents off the backend counts as
    // initialised but writes nothing.
    EXPECT_TRUE(analytics.IsInitialized());
    EXPECT_FALSE(analytics.IsRecording());
    // Looks at the whole folder rather than one file name, so a file under any name would fail the
    // test.
    EXPECT_TRUE(std::filesystem::is_empty(data.path));
}

TEST(LocalFileAnalytics, AppendsOneJsonLinePerEventToTheDataFolder) {
    TempDirectory data;
    {
        // Stands for a log left by an earlier run. The inner block closes the stream, so the line
        // is on disk before the backend opens the file.
        std::ofstream earlier(data.path / "events.jsonl");
        earlier << "{\"event\":\"earlier\",\"time\":1}\n";
    }
    LocalFileAnalytics analytics(data.path);
    AnalyticsSettings settings;
    settings.recordEvents = true;
    settings.fileName = "events.jsonl";
    analytics.Initialize(settings);
    analytics.RecordEvent("merged");
    // The byte 0xff can't occur in valid UTF-8, and the JSON library throws on such text by
    // default when writing it out. The event still has to end up as one line that Lines can parse.
    analytics.RecordEvent(std::string("bad \xff byte"));  // never breaks the line
    // These settings differ in two ways, another file name and recordEvents left off. Neither may
    // take effect: "again" still reaches the first file, and other.jsonl is never made.
    AnalyticsSettings later;
    later.fileName = "other.jsonl";
    analytics.Initialize(later);  // a second start changes nothing
    analytics.RecordEvent("again");

    EXPECT_EQ(analytics.File(), data.path / "events.jsonl");
    auto lines = Lines(data.path / "events.jsonl");
    // The earlier line, the session start, "merged", the event with the bad byte and "again" make
    // five. A second session start from the repeated Initialize would make six.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["event"], "earlier");  // appended, never replaced
    EXPECT_EQ(lines[1]["event"], LocalFileAnalytics::SessionStartEvent);
    EXPECT_EQ(lines[2]["event"], "merged");
    EXPECT_TRUE(lines[2]["time"].is_number_integer());
    EXPECT_EQ(lines[4]["event"], "again");
    EXPECT_FALSE(std::filesystem::exists(data.path / "other.jsonl"));
}

TEST(LocalFileAnalytics, AFileItCannotWriteStopsRecordingWithAMessage) {
    TempDirectory data;
    // Opening a directory as a file to write fails, so this forces the error without depending on
    // file permissions.
    std::filesystem::create_directory(data.path / "taken.jsonl");  // a folder in the way
    LocalFileAnalytics analytics(data.path);
    AnalyticsSettings settings;
    settings.recordEvents = true;
    settings.fileName = "taken.jsonl";
    testing::internal::CaptureStderr();
    analytics.Initialize(settings);
    analytics.RecordEvent("lost");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot write"), std::string::npos) << said;
    // The first and last occurrence are at the same position only when the text appears once. The
    // check above has already ruled out that both searches found nothing.
    EXPECT_EQ(said.find("cannot write"), said.rfind("cannot write"));  // said once
    EXPECT_FALSE(analytics.IsRecording());
}

TEST(LocalFileAnalytics, APathForAFileNameIsRefused) {
    TempDirectory data;
    // The data folder is one level down, so that "../escaped.jsonl" would land in data.path, where
    // the last check can look for it.
    std::filesystem::create_directory(data.path / "inside");
    LocalFileAnalytics analytics(data.path / "inside");
    AnalyticsSettings settings;
    settings.recordEvents = true;
    settings.fileName = "../escaped.jsonl";
    testing::internal::CaptureStderr();
    analytics.Initialize(settings);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not recording"), std::string::npos);
    EXPECT_FALSE(analytics.IsRecording());
    EXPECT_FALSE(std::filesystem::exists(data.path / "escaped.jsonl"));
}

TEST(AnalyticsSettingsContent, LoadsAndReportsWhatIsWrong) {
    struct Case {
        const char* json;
        const char* problem;  // "" when it loads cleanly
    } cases[] = {
        {R"({"type": "AnalyticsSettings", "recordEvents": true, "fileName": "a.jsonl"})", ""},
        {R"({"type": "AnalyticsSettings"})", ""},
        {R"({"type": "AnalyticsSettings", "recordEvent": true})", "recordEvent"},
        {R"({"type": "AnalyticsSettings", "recordEvents": "yes"})", "recordEvents"},
        {R"({"type": "AnalyticsSettings", "fileName": "logs/a.jsonl"})", "fileName"},
        {R"({"type": "AnalyticsSettings", "fileName": ""})", "fileName"},
    };
    // The type registrations are program-wide and outlive the registrar, so they are cleared
    // before this test adds its own and again at the end.
    Corvel::ECSDefinitionReset::Run();
    Corvel::TypeRegistrar types;
    Corvel::RegisterFrameworkTypes(types);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        TempDirectory content;
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before Load reads it.
        std::ofstream(content.path / "AnalyticsSettings.json") << c.json;
        AssetDatabase::SetContentRoot(content.path.string());
        auto* settings = AssetDatabase::Load<AnalyticsSettings>("AnalyticsSettings");
        const std::string report = AssetDatabase::Report().ToString();
        if (*c.problem == '\0') {
            ASSERT_NE(settings, nullptr);
            EXPECT_TRUE(AssetDatabase::Report().Empty()) << report;
        } else {
            // The report must name the field at fault as well as AnalyticsSettings, so that the
            // person editing the content can find the place.
            EXPECT_NE(report.find(c.problem), std::string::npos) << report;
            EXPECT_NE(report.find("AnalyticsSettings"), std::string::npos) << report;
        }
        // Each case loads the same asset name from a new folder, so the asset and the report of
        // this case must be gone before the next one.
        AssetDatabase::Reset();
    }
    Corvel::ECSDefinitionReset::Run();
}

// Each scene's content places its own AdManager. The first one, kept, moves into every new
// scene; the new scene's copy is kept as well and finds the analytics started, so one run of
// the program is one session however often the scene loads.
TEST_F(AdManagerStart, ItLivesOnThroughSceneLoadsAndTheAnalyticsStartsOnce) {
    TempDirectory data;
    LocalFileAnalytics shipped(data.path);
    AdManager::SetAnalytics(&shipped);
    AnalyticsSettings settings;
    settings.recordEvents = true;
    settings.fileName = "events.jsonl";
    // Declared after the backend and the settings, so it is destroyed before them, together with
    // the scenes whose managers point at them.
    Engine engine;
    engine.SetSceneFactory([&](Engine& e, const std::string& name) {
        auto built = std::make_unique<Scene>(name, &e);
        // An object without a manager, which the search further down has to pass over.
        built->CreateObject("Level");
        // Woken with its authored settings, as the content's load gives them.
        SceneObject* holder = built->CreateObject("AdManager");
        holder->SetActive(false);
        holder->AddBehaviour<AdManager>()->settings = &settings;
        holder->SetActive(true);
        return built;
    });
    // One capture spans both loads, so the messages of both managers are compared together at the
    // end.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(engine.LoadSceneNow("GameScene"));
    AdManager* first = engine.scene()->Find("AdManager")->GetComponent<AdManager>();
    ASSERT_TRUE(engine.LoadSceneNow("GameScene"));
    const std::string said = testing::internal::GetCapturedStderr();

    auto managers = [&] {
        std::vector<AdManager*> found;
        for (const auto& object : engine.scene()->Objects())
            if (auto* manager = object->GetComponent<AdManager>()) found.push_back(manager);
        return found;
    };
    // The new scene's own first, then the kept one, which is the very same behaviour.
    const std::vector<AdManager*> now = managers();
    ASSERT_EQ(now.size(), 2u);
    // The pointer taken before the second load must still be the same behaviour: the kept manager
    // is moved, not copied or made again.
    EXPECT_EQ(now[1], first);
    EXPECT_EQ(first->sceneObject()->scene(), engine.scene());
    EXPECT_EQ(first->settings, &settings);
    const auto lines = Lines(data.path / "events.jsonl");
    // Two scene loads woke two managers, yet the file holds a single session start.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], LocalFileAnalytics::SessionStartEvent);
    // Each copy said it was trying when it was created, and no more.
    const std::string trying = AdManager::InitialisingMessage;
    EXPECT_EQ(said, trying + "\n" + trying + "\n");
}

}  // namespace
