// The HUD on every shape of screen, through the control interface: from a 4:3 tablet to a
// 21:9 phone, upright and turned, with and without a notch and a home bar, every widget
// shown under Hud/ lies inside the screen's safe area and no two buttons shown overlap.
// Each screen is looked at three ways: a first run (the tutorial's arrow on the fisherman
// button), a game with the next area open (its travel button shown) and the new-fish
// panel over the game.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/ControlFixture.h"

namespace {

constexpr int Harbour = 1;
constexpr int HarbourRod = 1;

struct ScreenSize {
    int width, height;
};

// The sizes phones and tablets come in, upright.
const std::vector<ScreenSize> Uprights{{768, 1024},  {1080, 1920}, {1080, 2400}, {1170, 2532},
                                       {1284, 2778}, {1440, 3200}, {1080, 2520}, {540, 960}};

// A notch and a home bar as a phone reports them: upright, the status bar's height at the
// top and the home bar at the bottom; turned, the notch's depth at both sides and the home
// bar at the bottom.
Rect NotchArea(ScreenSize s) {
    if (s.height >= s.width) {
        const float top = std::round(0.056f * s.height), bottom = std::round(0.04f * s.height);
        return {0.0f, bottom, static_cast<float>(s.width), s.height - top - bottom};
    }
    const float side = std::round(0.056f * s.width), bottom = std::round(0.05f * s.height);
    return {side, bottom, s.width - 2 * side, s.height - bottom};
}

class HudOnEveryScreen : public ControlFixture {
protected:
    using Json = ControlSession::Json;

    static Rect RectOf(const Json& widget) {
        const Json& r = widget["rect"];
        return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    }
    static bool UnderHud(const Json& widget) {
        return widget["path"].get<std::string>().rfind("Hud/", 0) == 0;
    }
    // Every widget shown lies inside the safe area; no two buttons shown overlap (sharing an
    // edge is fine). Returns how many faults it found.
    static int Check(const Json& state, const Rect& safe) {
        constexpr float Slack = 0.5f;  // rounding of the layout
        int faults = 0;
        std::vector<const Json*> buttons;
        for (const Json& widget : state["ui"]) {
            if (!UnderHud(widget) || !widget["visible"].get<bool>()) continue;
            const Rect r = RectOf(widget);
            if (r.x < safe.x - Slack || r.y < safe.y - Slack ||
                r.x + r.width > safe.x + safe.width + Slack ||
                r.y + r.height > safe.y + safe.height + Slack) {
                ADD_FAILURE() << widget["path"] << " at " << widget["rect"]
                              << " lies outside the safe area";
                ++faults;
            }
            if (widget["kind"] == "button") buttons.push_back(&widget);
        }
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const Rect a = RectOf(*buttons[i]), b = RectOf(*buttons[j]);
                const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
                const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
                if (w > Slack && h > Slack) {
                    ADD_FAILURE() << (*buttons[i])["path"] << " overlaps " << (*buttons[j])["path"];
                    ++faults;
                }
            }
        return faults;
    }
    static bool Visible(const Json& state, const std::string& path) {
        for (const Json& widget : state["ui"])
            if (widget["path"] == path) return widget["visible"].get<bool>();
        return false;
    }
    bool StepUntil(const std::function<bool(const Json&)>& holds, double seconds) {
        for (double t = 0; t < seconds; t += 0.5) {
            if (holds(State())) return true;
            Send({{"cmd", "step"}, {"seconds", 0.5}});
        }
        return holds(State());
    }

    // The three looks at one screen.
    void LookAt(ScreenSize screen, const std::optional<Rect>& notch) {
        const Rect safe = notch.value_or(
            Rect{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)});
        const SteppedGame::Options options{1, screen.width, screen.height, notch};

        // A first run: the arrow points at the fisherman button.
        Start("", options);
        ControlSession::Step(2);
        Json state = State();
        EXPECT_EQ(state["safeArea"], Json::array({safe.x, safe.y, safe.width, safe.height}));
        ASSERT_TRUE(Visible(state, "Hud/Tutorial/Arrow"));
        if (Check(state, safe)) return;

        // The Harbour's targets all met: the Reef is open and its travel button shows.
        SaveData save = SaveData::FromJson(FinishedTutorialRecord()).data;
        auto* harbour = save.stageGetFishInfos.GetElement(Harbour);
        ASSERT_NE(harbour, nullptr);
        for (StageGetFishInfo& info : harbour->value)
            info.currentGetNumbers = info.fishType == FishType::type1   ? 90
                                     : info.fishType == FishType::type2 ? 55
                                                                        : 40;
        save.existCharacterInfos.assign(2, {4, HarbourRod});
        Start(save.ToJson(), options);
        ControlSession::Step(2);
        state = State();
        EXPECT_TRUE(Visible(state, "Hud/GamePlay/RightArea"));
        if (Check(state, safe)) return;

        // The first catch of a kind: the new-fish panel over the game.
        save = SaveData::FromJson(FinishedTutorialRecord(1000, false)).data;
        save.existCharacterInfos.assign(2, {4, HarbourRod});
        Start(save.ToJson(), options);
        ASSERT_TRUE(StepUntil([](const Json& s) { return Visible(s, "Hud/NewFish"); }, 60));
        Check(State(), safe);
    }
};

TEST_F(HudOnEveryScreen, EveryWidgetLiesInsideTheSafeAreaAndNoButtonsOverlap) {
    for (const ScreenSize upright : Uprights)
        for (const ScreenSize screen : {upright, ScreenSize{upright.height, upright.width}})
            for (const bool notched : {false, true}) {
                SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                             (notched ? " with a notch" : ""));
                LookAt(screen, notched ? std::optional<Rect>(NotchArea(screen)) : std::nullopt);
                if (HasFatalFailure()) return;
            }
}

}  // namespace
