// The core loop as a player lives it, played on the shipped game through the control
// interface alone: every step of a scenario is what a finger does (a tap, a drag, a hold),
// time passing or a restart, and is followed by what the state must then say. Nothing is
// raised behind the game's back; the game's insides are only read, to find the island and
// the tuning the expected numbers come from.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/Entity.h"
#include "game/model/GameStat.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "tests/app/ControlFixture.h"

namespace {

using Json = ControlSession::Json;
using Point = std::pair<double, double>;

// Plays a table of scenarios on a headless game, one test for each. A scenario boots from a record
// with its money and fishermen, then runs its steps in order on the same Player. A step pairs an
// Act, which drives the Player's fingers and clock, with an Expect, which is given the state from
// before and after the act. Small acts and checks are joined with Then and All. Places to touch
// are functions, not points, because the table is built before a game exists to read them from.
constexpr const char* AddButton = "Hud/Upgrades/AddButton";
constexpr const char* MergeButton = "Hud/Upgrades/MergeButton";
constexpr const char* IncomeButton = "Hud/Upgrades/IncomeButton";
constexpr const char* RodButton = "Hud/Upgrades/RodButton";
constexpr const char* MoneyText = "Hud/GamePlay/TopBar/Money";
// Open sea between the island and the spots.
constexpr Point Water{540, 1300};

// Works for whatever in the state has a "screen" pair: fishermen, spots and places alike.
Point ScreenOf(const Json& thing) {
    return {thing["screen"][0].get<double>(), thing["screen"][1].get<double>()};
}

// The result refers into the state passed in, so that state must outlive it. An unknown path fails
// the test without stopping it and gives a null value.
const Json& WidgetOf(const Json& state, const std::string& path) {
    for (const Json& widget : state["ui"])
        if (widget["path"] == path) return widget;
    // Static, so that the reference returned for a missing widget stays valid after the call.
    static const Json none;
    ADD_FAILURE() << "no widget " << path;
    return none;
}

// The sum of every stage target, to tell that a catch was counted.
int CaughtSoFar(const Json& state) {
    // Adding up all stages spares the caller from knowing which stage or fish a catch belongs to.
    int sum = 0;
    for (const Json& stage : state["stages"])
        for (const Json& target : stage["targets"]) sum += target["current"].get<int>();
    return sum;
}

// What a fish of this kind pays before the income bonus, as its content file says.
int FishMoney(int fishType) {
    // The state counts fish types from 0 and the content files from 1, so type 0 is read from
    // type1.json.
    std::ifstream in(std::string(ANGLERS_CONTENT_DIR) + "/fish/type" +
                     std::to_string(fishType + 1) + ".json");
    // With exceptions turned off, a missing or broken file gives a discarded value, which fails
    // the test here and counts as 0 money instead of throwing.
    const Json fish = Json::parse(in, nullptr, false);
    EXPECT_FALSE(fish.is_discarded()) << "fish type " << fishType;
    return fish.is_discarded() ? 0 : fish["money"].get<int>();
}

// The game as a player holds it: fingers, time, restarts.
class Player : public ControlSession {
public:
    using Target = std::function<Point(Player&, const Json&)>;

    // Press and release are both queued before a frame runs; the two frames after them let the
    // game act on the tap.
    void Tap(Point at) {
        Touch("began", at.first, at.second);
        Touch("ended", at.first, at.second);
        Step(2);
    }
    // Down on `from`, across in a few moves, a few frames of following, up on `to`.
    void Drag(Point from, Point to) {
        Touch("began", from.first, from.second);
        Step(1);
        constexpr int moves = 5;
        // Goes in fifths of the way: from x 500 to x 600 the moves are 520, 540, 560, 580 and 600.
        // The last has t equal to 1, so the finger ends on the target. With the frames around it a
        // drag takes 1 + 10 + 6 + 1 = 18 frames.
        for (int i = 1; i <= moves; ++i) {
            const double t = static_cast<double>(i) / moves;
            Touch("moved", from.first + (to.first - from.first) * t,
                  from.second + (to.second - from.second) * t);
            Step(2);
        }
        Step(6);
        Touch("ended", to.first, to.second);
        // One frame only, so that a check can still see the moment after the drop; scenarios that
        // need the walk finished add a Wait.
        Step(1);
    }
    // Down on a widget for `frames` frames, noting the frame of every fisherman bought.
    void Hold(const std::string& path, int frames) {
        const Point at = Centre(State(), path);
        purchaseFrames.clear();
        // Counting starts from the level at the time of the press, so fishermen bought earlier are
        // not noted.
        int bought = State()["counts"]["humanLevel"];
        Touch("began", at.first, at.second);
        for (int frame = 1; frame <= frames; ++frame) {
            // Frames are run one at a time, as a purchase can only be dated to the frame after
            // which the state is read.
            Step(1);
            const int now = State()["counts"]["humanLevel"];
            // Should the level rise by two in one frame, that frame is noted twice, so there is
            // one entry for each purchase.
            for (; bought < now; ++bought) purchaseFrames.push_back(frame);
        }
        Touch("ended", at.first, at.second);
        Step(1);
    }
    // Runs until the next catch is counted; false when none came in time.
    bool WaitForCatch(double seconds) {
        const int before = CaughtSoFar(State());
        // The limit is in game seconds, not real ones: six frames are 0.1 seconds, so 15 seconds
        // are about 900 frames. A catch is noticed at most six frames after it was counted.
        for (double waited = 0; waited < seconds; waited += 0.1) {
            Step(6);
            if (CaughtSoFar(State()) != before) return true;
        }
        return false;
    }
    // Saves, boots a new game on the same store and content.
    void Restart() {
        // A failed assertion leaves just this function; it is the test's own loop that then ends
        // the scenario.
        ASSERT_EQ(Send({{"cmd", "save"}}), Json({{"ok", true}}));
        Start(prefs->GetString(Singleton::SaveDataPath));
    }

    // The island's extent, read from the game: where a bought fisherman must land.
    bool OnIsland(const Json& fisherman) {
        // Looked up on each call, since Restart boots a new game and a collider kept from before
        // would belong to the old one.
        const Collider* island = Main().gameStat.mergeAreaCollider;
        if (!island) return false;
        const auto bounds = island->WorldBounds();
        // The bounds give a centre and a full size, so half the size goes to each side: centre 2
        // and size 6 reach from -1 to 5.
        const glm::vec3 low = bounds.center - bounds.size / 2.0f;
        const glm::vec3 high = bounds.center + bounds.size / 2.0f;
        const double x = fisherman["world"][0], y = fisherman["world"][1],
                     z = fisherman["world"][2];
        // Height is held to the island's own within 0.01, so someone still falling above it does
        // not count as landed, even when x and z are inside.
        return x >= low.x && x <= high.x && z >= low.z && z <= high.z &&
               std::fabs(y - Main().gameStat.mergeAreaEntity->transform->Position().y) < 0.01;
    }

    // Filled by Hold and read by PurchaseGaps. Frames count from 1 at the press, and each Hold
    // clears the list first.
    std::vector<int> purchaseFrames;
};

// Where a finger goes, worked out from the state when the step runs.
Player::Target FishermanAt(int index) {
    // The index counts from 0 in the state's list as it stands when the step runs, so a scenario
    // has to allow for merges and restarts before it.
    return [index](Player&, const Json& state) {
        return ScreenOf(state["fishermen"][static_cast<std::size_t>(index)]);
    };
}
// The first fisherman of that level (1 the first rung) free on the island.
Player::Target FreeOfLevel(int level) {
    // Needs no knowledge of the list's order, which makes it the one to use after a restart or a
    // merge.
    return [level](Player&, const Json& state) {
        for (const Json& f : state["fishermen"])
            if (f["level"] == level && f["state"] == "Free") return ScreenOf(f);
        // The failure is not fatal, so a point must still be returned and the step goes on with
        // it.
        ADD_FAILURE() << "no free fisherman of level " << level;
        return Point{0, 0};
    };
}
Player::Target PlaceAt(int spot, int place) {
    // The spot goes by its ID, the place by its position in that spot's list, counted from 0.
    return [spot, place](Player&, const Json& state) {
        return ScreenOf(
            ControlSession::Spot(state, spot)["places"][static_cast<std::size_t>(place)]);
    };
}
Player::Target SpotAt(int spot) {
    return
        [spot](Player&, const Json& state) { return ScreenOf(ControlSession::Spot(state, spot)); };
}
Player::Target WidgetAt(const char* path) {
    return [path](Player&, const Json& state) { return ControlSession::Centre(state, path); };
}
Player::Target At(Point point) {
    return [point](Player&, const Json&) { return point; };
}
// A corner of the island, clear of its middle where the fishermen stand.
Player::Target IslandCorner() {
    return [](Player& player, const Json&) {
        const GameStat& stat = player.Main().gameStat;
        const auto bounds = stat.mergeAreaCollider->WorldBounds();
        // 0.35 of the size from the centre lies inside the edge, which is at 0.5: on a side of 10
        // units the point is 3.5 out of 5 from the middle.
        const glm::vec3 corner = bounds.center + bounds.size * glm::vec3(0.35f, 0.0f, -0.35f);
        // The state has no entry for this point, so the game's camera turns it into the screen
        // position a touch needs.
        const glm::vec3 screen = stat.mainCamera->WorldToScreenPoint(corner);
        return Point{screen.x, screen.y};
    };
}

using Act = std::function<void(Player&)>;
using Expect = std::function<void(Player&, const Json& before, const Json& after)>;

Act Tap(Player::Target at) {
    // The state is read when the step runs, not when the table is built, so the target is where
    // things are by then.
    return [at](Player& p) { p.Tap(at(p, p.State())); };
}
Act Drag(int fisherman, Player::Target to) {
    return [fisherman, to](Player& p) {
        // Both ends come from one state, taken before the press; a target that moves during the
        // drag is not followed.
        const Json state = p.State();
        p.Drag(FishermanAt(fisherman)(p, state), to(p, state));
    };
}
Act DragFrom(Player::Target from, Player::Target to) {
    return [from, to](Player& p) {
        const Json state = p.State();
        p.Drag(from(p, state), to(p, state));
    };
}
Act Wait(int frames) {
    return [frames](Player& p) { p.Step(frames); };
}
Act Hold(const char* path, int frames) {
    return [path, frames](Player& p) { p.Hold(path, frames); };
}
Act WaitForCatch(double seconds) {
    // Fails the step outright when the time runs out, so the payment check after it is not reached
    // without a catch.
    return [seconds](Player& p) { ASSERT_TRUE(p.WaitForCatch(seconds)) << "no catch"; };
}
Act Then(std::vector<Act> acts) {
    // The acts run in order, and each works out its own targets from the state the one before
    // left. The step's check sees the state before the first and after the last, nothing between.
    return [acts](Player& p) {
        for (const Act& act : acts) act(p);
    };
}
Act Restart() {
    return [](Player& p) { p.Restart(); };
}

// A fisherman as the state shows him; spot and place -1 for null.
struct Fisherman {
    // Counted from 1 as the state shows it, while a scenario's starting fishermen use the saved
    // level from 0: {3, 1} in the record appears here as level 4.
    int level;
    std::string state;
    int spot = -1;
    int place = -1;
    // Takes in all four members, so two lists holding the same fishermen come out in the same
    // order when sorted.
    bool operator<(const Fisherman& o) const {
        return std::tie(level, spot, place, state) < std::tie(o.level, o.spot, o.place, o.state);
    }
};

std::vector<Fisherman> FishermenOf(const Json& state) {
    std::vector<Fisherman> out;
    // A fisherman without a spot or place has null there, which cannot be read as an int and
    // becomes -1.
    for (const Json& f : state["fishermen"])
        out.push_back({f["level"].get<int>(), f["state"].get<std::string>(),
                       f["spot"].is_null() ? -1 : f["spot"].get<int>(),
                       f["place"].is_null() ? -1 : f["place"].get<int>()});
    return out;
}

std::string Describe(const std::vector<Fisherman>& fishermen) {
    std::string text;
    for (const Fisherman& f : fishermen)
        text += "{" + std::to_string(f.level) + " " + f.state + " " + std::to_string(f.spot) + "/" +
                std::to_string(f.place) + "} ";
    return text;
}

// Every expectation below compares the state after a step with the state before it.
Expect All(std::vector<Expect> checks) {
    return [checks](Player& p, const Json& before, const Json& after) {
        // A fatal failure inside one check ends that check alone; the others in the list still
        // run.
        for (const Expect& check : checks) check(p, before, after);
    };
}
Expect MoneyChange(int change) {
    // The change is signed, after minus before, so a price paid is negative.
    return [change](Player&, const Json& before, const Json& after) {
        EXPECT_EQ(after["money"].get<int>() - before["money"].get<int>(), change) << "money";
    };
}
Expect Price(const char* type, int price) {
    // The number is the price after the step, that is, of the next purchase: buying the first
    // fisherman for 80 leaves 110 here.
    return [type, price](Player&, const Json&, const Json& after) {
        EXPECT_EQ(after["prices"][type], price) << type;
    };
}
Expect Count(const char* name, int count) {
    return [name, count](Player&, const Json&, const Json& after) {
        EXPECT_EQ(after["counts"][name], count) << name;
    };
}
Expect Lit(const char* path, bool lit) {
    return [path, lit](Player&, const Json&, const Json& after) {
        // Lit means that the state calls the widget interactable.
        EXPECT_EQ(WidgetOf(after, path)["interactable"], lit) << path;
    };
}
Expect Text(const char* path, const char* text) {
    return [path, text](Player&, const Json&, const Json& after) {
        EXPECT_EQ(WidgetOf(after, path)["text"], text) << path;
    };
}
// The fishermen, in any order.
Expect Fishermen(std::vector<Fisherman> expected) {
    return [expected](Player&, const Json&, const Json& after) {
        // Copies are sorted, as the expected list belongs to the check and must stay as the
        // scenario wrote it.
        std::vector<Fisherman> want = expected, got = FishermenOf(after);
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        // Comparing the sizes first keeps the loop from reading past the shorter list. On a
        // mismatch both lists are printed whole, since single differing entries say little once
        // sorted.
        bool same = want.size() == got.size();
        for (std::size_t i = 0; same && i < want.size(); ++i)
            same = want[i].level == got[i].level && want[i].state == got[i].state &&
                   want[i].spot == got[i].spot && want[i].place == got[i].place;
        EXPECT_TRUE(same) << "fishermen: " << Describe(got) << "expected: " << Describe(want);
    };
}
Expect Occupied(int spot, std::vector<bool> places) {
    return [spot, places](Player&, const Json&, const Json& after) {
        const Json& at = ControlSession::Spot(after, spot)["places"];
        // The number of places is checked too, and asserted, so that the loop below reads no place
        // that is not there.
        ASSERT_EQ(at.size(), places.size());
        for (std::size_t i = 0; i < places.size(); ++i)
            EXPECT_EQ(at[i]["occupied"], places[i]) << "spot " << spot << " place " << i;
    };
}
// The fisherman stands where he stood before the step.
Expect Unmoved(int fisherman) {
    // Compares the same index in both states, so it suits steps after which the list has kept its
    // order.
    return [fisherman](Player&, const Json& before, const Json& after) {
        const auto i = static_cast<std::size_t>(fisherman);
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(after["fishermen"][i]["world"][k].get<double>(),
                        before["fishermen"][i]["world"][k].get<double>(), 0.05)
                << "fisherman " << fisherman;
    };
}
Expect Falling(int fisherman) {
    return [fisherman](Player& p, const Json&, const Json& after) {
        const Json& f = after["fishermen"][static_cast<std::size_t>(fisherman)];
        // Falling needs both: the state "Effect", which a walk to a place has as well, and a
        // height more than 1 above the island.
        EXPECT_EQ(f["state"], "Effect");
        EXPECT_GT(f["world"][1].get<double>(),
                  p.Main().gameStat.mergeAreaEntity->transform->Position().y + 1.0);
    };
}
Expect OnIsland(int fisherman) {
    return [fisherman](Player& p, const Json&, const Json& after) {
        const Json& f = after["fishermen"][static_cast<std::size_t>(fisherman)];
        EXPECT_TRUE(p.OnIsland(f)) << f["world"].dump();
    };
}
// The finger's touch reached the world: the fishermen got their boost.
Expect Boosted(bool boosted) {
    return [boosted](Player&, const Json&, const Json& after) {
        // A base speed of 1.0 is the resting value; anything above it counts as boosted.
        EXPECT_EQ(after["baseSpeed"].get<double>() > 1.0, boosted) << after["baseSpeed"];
    };
}
// One fish was counted, at `stage`, and it paid its money plus the income bonus.
Expect OneCatchPaid(int stage) {
    return [stage](Player& p, const Json& before, const Json& after) {
        // Compares every target of every stage with its former count and remembers the one that
        // changed.
        int caughtType = -1, counted = 0;
        for (std::size_t s = 0; s < after["stages"].size(); ++s)
            for (std::size_t t = 0; t < after["stages"][s]["targets"].size(); ++t) {
                const Json& now = after["stages"][s]["targets"][t];
                const int change = now["current"].get<int>() -
                                   before["stages"][s]["targets"][t]["current"].get<int>();
                if (change == 0) continue;
                counted += change;
                EXPECT_EQ(after["stages"][s]["id"], stage);
                caughtType = now["fishType"];
            }
        // Two catches in the same step would add up to 2 and stop here, as the money below could
        // not be put down to one fish.
        ASSERT_EQ(counted, 1);
        // The bonus is the interval times the income level, cut down to a whole number; at income
        // level 0 it is nothing.
        const int bonus = static_cast<int>(p.Main().gameStat.incomeUpInterval *
                                           after["counts"]["incomeLevel"].get<float>());
        // Holds only if nothing else was bought or paid in the step, so this check belongs to a
        // step that just waits.
        EXPECT_EQ(after["money"].get<int>() - before["money"].get<int>(),
                  FishMoney(caughtType) + bonus)
            << "fish type " << caughtType;
    };
}
// Holding a button bought at these gaps of frames, ± 1 (the first one at once).
Expect PurchaseGaps(std::vector<int> gaps) {
    return [gaps](Player& p, const Json&, const Json&) {
        // Taken from the player and not from the state, so it must follow a Hold in the same step.
        const std::vector<int>& frames = p.purchaseFrames;
        // Purchases are one more than the gaps between them: frames 1, 31 and 58 give the gaps 30
        // and 27. Asserted because the loop reads one entry past each gap.
        ASSERT_EQ(frames.size(), gaps.size() + 1);
        EXPECT_EQ(frames[0], 1);
        for (std::size_t i = 0; i < gaps.size(); ++i)
            EXPECT_NEAR(frames[i + 1] - frames[i], gaps[i], 1) << "gap " << i;
    };
}
// What a restart must give back exactly.
Expect SameProgress() {
    return [](Player& p, const Json& before, const Json& after) {
        EXPECT_EQ(after["money"], before["money"]);
        EXPECT_EQ(after["counts"], before["counts"]);
        EXPECT_EQ(after["prices"], before["prices"]);
        // The labels are compared as well as the numbers, for the HUD is built anew after a
        // restart and has to show the restored values.
        for (const char* text : {"Hud/Upgrades/AddButton/Price", "Hud/Upgrades/IncomeButton/Price",
                                 "Hud/Upgrades/RodButton/Price", MoneyText})
            EXPECT_EQ(WidgetOf(after, text)["text"], WidgetOf(before, text)["text"]) << text;
        for (const char* button : {AddButton, MergeButton, IncomeButton, RodButton})
            EXPECT_EQ(WidgetOf(after, button)["interactable"],
                      WidgetOf(before, button)["interactable"])
                << button;
        // Turns the fishermen from before into an expectation for after, in any order, as a
        // restart need not keep the list's order.
        Fishermen(FishermenOf(before))(p, before, after);
    };
}
Expect Nothing() {
    // For steps whose outcome is judged in the step after, or that merely prepare one.
    return [](Player&, const Json&, const Json&) {};
}

struct ScenarioStep {
    // Goes into the trace of a failure; an empty one carries on from the step above, and the
    // step's number still tells them apart.
    const char* what;
    Act act;
    Expect expect;
};

struct Scenario {
    const char* name;
    int money;
    // A spot of -1 puts the fisherman on the island.
    std::vector<std::pair<int, int>> fishermen;  // saved ladder level (0 first) and spot ID
    std::vector<ScenarioStep> steps;
};

// GoogleTest finds this by its name and parameter type and prints the scenario's name for the
// parameter, where it would otherwise dump raw bytes.
void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

std::string RecordOf(const Scenario& scenario) {
    Json record = Json::parse(ControlSession::FinishedTutorialRecord(scenario.money));
    // Replaces the list even when the scenario has no fishermen, so that such a game starts with
    // an empty one whatever the base record holds.
    record["existCharacterInfos"] = Json::array();
    for (const auto& [level, spot] : scenario.fishermen)
        record["existCharacterInfos"].push_back({{"level", level}, {"targetSpotID", spot}});
    return record.dump();
}

// The long hold lasts 199 frames for a reason: its first purchase is on frame 1, the nine gaps
// from 30 down to 6 add 162 and the twelve gaps of 3 add 36, which puts the twenty-second purchase
// on frame 199. In the short hold, 380 less 330 leaves 50, too little for the next price of 170. A
// saved level of 7 shows as 8, the top one, so pairs of it stay unmerged.
std::vector<Scenario> Scenarios() {
    return {
        {"FirstPurchase",
         1000,
         {},
         {
             {"the fisherman button is pressed", Tap(WidgetAt(AddButton)),
              All({MoneyChange(-80), Price("AddCharacter", 110), Count("humanLevel", 1),
                   Text("Hud/Upgrades/AddButton/Price", "$ 110"), Boosted(false), Falling(0)})},
             {"he falls", Wait(60),
              All({Fishermen({{1, "Free"}}), OnIsland(0), MoneyChange(0), Text(MoneyText, "920")})},
         }},
        {"FishingAndTheFirstCatch",
         1000,
         {{0, -1}},
         {
             {"the income is raised twice", Tap(WidgetAt(IncomeButton)), Count("incomeLevel", 1)},
             {"", Tap(WidgetAt(IncomeButton)), All({Count("incomeLevel", 2), MoneyChange(-135)})},
             {"he is dragged onto a free rod place", Drag(0, PlaceAt(1, 0)),
              All({Fishermen({{1, "Effect"}}), Occupied(1, {true, false})})},
             {"he walks there", Wait(30),
              All({Fishermen({{1, "Work", 1, 0}}), Occupied(1, {true, false})})},
             {"the first catch", WaitForCatch(15), OneCatchPaid(1)},
             {"the next catch", WaitForCatch(15), OneCatchPaid(1)},
             {"he is dragged back onto the island", Drag(0, IslandCorner()),
              All({Fishermen({{1, "Free"}}), Occupied(1, {false, false}), OnIsland(0)})},
         }},
        {"FullSpotsAndWaterSendHimBack",
         1000,
         {{1, 1}, {1, 1}, {0, -1}},
         {
             {"the spot is full", Wait(1),
              All({Fishermen({{2, "Work", 1, 0}, {2, "Work", 1, 1}, {1, "Free"}}),
                   Occupied(1, {true, true})})},
             {"dropped onto water, he goes back", Then({Drag(2, At(Water)), Wait(40)}),
              All({Fishermen({{2, "Work", 1, 0}, {2, "Work", 1, 1}, {1, "Free"}}), Unmoved(2)})},
             {"dropped onto the full spot, he goes back", Then({Drag(2, SpotAt(1)), Wait(40)}),
              All({Fishermen({{2, "Work", 1, 0}, {2, "Work", 1, 1}, {1, "Free"}}), Unmoved(2)})},
             {"dropped onto a taken place, he goes back", Then({Drag(2, PlaceAt(1, 0)), Wait(40)}),
              All({Fishermen({{2, "Work", 1, 0}, {2, "Work", 1, 1}, {1, "Free"}}), Unmoved(2),
                   MoneyChange(0)})},
         }},
        {"AWorkerDroppedOntoWaterGoesBackToHisPlace",
         1000,
         {{0, 1}},
         {
             {"picked up and dropped onto water, he goes back",
              Then({Drag(0, At(Water)), Wait(40)}),
              All({Fishermen({{1, "Work", 1, 0}}), Occupied(1, {true, false}), Unmoved(0)})},
         }},
        {"ADropOnASpotTakesItsFirstFreePlace",
         1000,
         {{0, -1}, {0, -1}},
         {
             {"dropped on the second place of an empty spot",
              Then({Drag(0, PlaceAt(1, 1)), Wait(30)}),
              All({Fishermen({{1, "Work", 1, 0}, {1, "Free"}}), Occupied(1, {true, false})})},
             {"the next one dropped on the spot", Then({Drag(1, SpotAt(1)), Wait(30)}),
              All({Fishermen({{1, "Work", 1, 0}, {1, "Work", 1, 1}}), Occupied(1, {true, true})})},
         }},
        {"TwoOfALevelMergeOnTheIsland",
         1000,
         {{0, -1}, {0, -1}},
         {
             {"the merge button is lit by the pair", Wait(1), Lit(MergeButton, true)},
             {"one is dropped onto the other", Drag(0, FishermanAt(1)),
              All({Fishermen({{2, "Free"}}), Lit(MergeButton, false)})},
         }},
        {"TwoOfALevelMergeAtASpot",
         1000,
         {{3, 1}, {3, -1}},
         {
             {"the free one is dropped onto the worker", Drag(1, FishermanAt(0)),
              All({Fishermen({{5, "Work", 1, 0}}), Occupied(1, {true, false})})},
             {"the merged one fishes on", WaitForCatch(15), OneCatchPaid(1)},
         }},
        {"AFullSpotMergesWithOneOfHisLevel",
         1000,
         {{0, 1}, {1, 1}, {0, -1}},
         {
             {"dropped onto the spot", Drag(2, SpotAt(1)), Nothing()},
             {"he walks onto his equal and they merge", Wait(40),
              All({Fishermen({{2, "Work", 1, 0}, {2, "Work", 1, 1}}), Occupied(1, {true, true})})},
         }},
        {"TopLevelPairsNeverMerge",
         1000,
         {{7, -1}, {7, -1}},
         {
             {"the merge button is dark", Wait(1), Lit(MergeButton, false)},
             {"the dark button is pressed", Tap(WidgetAt(MergeButton)),
              All({Fishermen({{8, "Free"}, {8, "Free"}}), Boosted(false)})},
             {"one is dropped onto the other and goes back",
              Then({Drag(0, FishermanAt(1)), Wait(40)}),
              All({Fishermen({{8, "Free"}, {8, "Free"}}), Unmoved(0), Lit(MergeButton, false)})},
         }},
        {"TheMergeButtonMergesTheLowestPair",
         1000,
         {{7, -1}, {7, -1}, {0, -1}, {1, -1}, {0, -1}},
         {
             {"lit", Wait(1), Lit(MergeButton, true)},
             {"pressed", Tap(WidgetAt(MergeButton)), Nothing()},
             {"the first-level pair became one of the second", Wait(40),
              All({Fishermen({{8, "Free"}, {8, "Free"}, {2, "Free"}, {2, "Free"}}),
                   Lit(MergeButton, true), MoneyChange(0)})},
             {"pressed again", Tap(WidgetAt(MergeButton)), Nothing()},
             {"the second-level pair became one of the third; only a top pair is left", Wait(40),
              All({Fishermen({{8, "Free"}, {8, "Free"}, {3, "Free"}}), Lit(MergeButton, false)})},
             {"the dark button is pressed", Tap(WidgetAt(MergeButton)), Nothing()},
             {"nothing merged", Wait(40), Fishermen({{8, "Free"}, {8, "Free"}, {3, "Free"}})},
         }},
        {"HoldingTheFishermanButtonUntilTheMoneyRunsOut",
         380,  // 80 + 110 + 140, not 170 more
         {},
         {
             {"held for four seconds", Hold(AddButton, 240),
              All({PurchaseGaps({30, 27}), MoneyChange(-330), Price("AddCharacter", 170),
                   Count("humanLevel", 3), Lit(AddButton, false), Boosted(false)})},
             {"they land", Wait(60), Fishermen({{1, "Free"}, {1, "Free"}, {1, "Free"}})},
         }},
        {"HoldingTheFishermanButtonQuickensToItsFastest",
         50000,
         {},
         {
             // From 0.5 s down by 0.05 s a purchase to 0.05 s, then at that pace.
             {"held", Hold(AddButton, 199),
              All({PurchaseGaps(
                       {30, 27, 24, 21, 18, 15, 12, 9, 6, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}),
                   Count("humanLevel", 22)})},
         }},
        {"TouchesOnTheHudNeverReachTheWorld",
         1000,
         {{0, -1}},
         {
             {"a tap on open water boosts", Tap(At(Water)), Boosted(true)},
             {"the boost sinks back", Wait(400), Boosted(false)},
             {"a tap on the fisherman button buys without a boost", Tap(WidgetAt(AddButton)),
              All({Boosted(false), MoneyChange(-80), Count("humanLevel", 1)})},
             {"", Wait(60), Nothing()},
             {"a drag begun on the income button ends on a rod place",
              DragFrom(WidgetAt(IncomeButton), PlaceAt(1, 0)),
              All({Boosted(false), Count("incomeLevel", 1), Occupied(1, {false, false}),
                   Fishermen({{1, "Free"}, {1, "Free"}})})},
             {"a tap on the dark merge button", Tap(WidgetAt(MergeButton)), Boosted(false)},
             {"a tap on the rod button buys the rod level", Tap(WidgetAt(RodButton)),
              All({Boosted(false), Count("rodLevel", 1), MoneyChange(-150)})},
         }},
        {"ARestartRestoresEverything",
         5000,
         {{0, -1}, {0, -1}, {2, -1}},
         {
             {"two fishermen bought", Tap(WidgetAt(AddButton)), Nothing()},
             {"", Tap(WidgetAt(AddButton)), Nothing()},
             {"the income and the rod raised", Tap(WidgetAt(IncomeButton)), Nothing()},
             {"", Tap(WidgetAt(RodButton)), Nothing()},
             {"", Wait(60), Nothing()},
             {"the first is put to work", Drag(0, PlaceAt(1, 0)), Nothing()},
             {"the third is put to work", Drag(2, PlaceAt(1, 1)), Nothing()},
             {"they fish", Wait(60),
              All({Fishermen({{1, "Work", 1, 0},
                              {1, "Free"},
                              {3, "Work", 1, 1},
                              {1, "Free"},
                              {1, "Free"}}),
                   Count("humanLevel", 2), Count("incomeLevel", 1), Count("rodLevel", 1)})},
             {"restarted", Restart(), SameProgress()},
             {"restarted again at once", Restart(), SameProgress()},
             {"the restored workers catch", WaitForCatch(15), OneCatchPaid(1)},
         }},
        {"ARestartInTheMiddleOfThings",
         5000,
         {{0, 1}, {0, -1}, {0, -1}},
         {
             {"bought and restarted while he falls", Then({Tap(WidgetAt(AddButton)), Restart()}),
              All({Count("humanLevel", 1),
                   Fishermen({{1, "Work", 1, 0}, {1, "Free"}, {1, "Free"}, {1, "Free"}})})},
             {"merged on the island and restarted",
              Then({Drag(1, FishermanAt(2)), Wait(5), Restart()}),
              Fishermen({{1, "Work", 1, 0}, {2, "Free"}, {1, "Free"}})},
             // The place is his once he stands on it; a walk cut short starts again
             // from the island.
             {"restarted while walking to a place",
              Then({DragFrom(FreeOfLevel(1), SpotAt(1)), Wait(5), Restart()}),
              Fishermen({{1, "Work", 1, 0}, {2, "Free"}, {1, "Free"}})},
             {"restarted once he stands there",
              Then({DragFrom(FreeOfLevel(1), SpotAt(1)), Wait(30), Restart()}),
              Fishermen({{1, "Work", 1, 0}, {2, "Free"}, {1, "Work", 1, 1}})},
         }},
        {"ACanceledDragKeepsHimHeldUntilTheNextTouchEnds",
         1000,
         {{0, -1}},
         {
             {"picked up, the touch canceled",
              [](Player& p) {
                  // Read before the press, while he is still where the finger is going to land.
                  const Point at = ScreenOf(p.State()["fishermen"][0]);
                  p.Touch("began", at.first, at.second);
                  // Without this frame the press and the cancel would arrive together, and he
                  // would not have been picked up first.
                  p.Step(1);
                  p.Touch("canceled", at.first, at.second);
                  // Half a second in which he must neither fall nor walk back: a cancel is not a
                  // drop.
                  p.Step(30);
              },
              Fishermen({{1, "Hold"}})},
             {"the next touch ends on a rod place",
              Then({DragFrom(At(Water), SpotAt(1)), Wait(30)}),
              All({Fishermen({{1, "Work", 1, 0}})})},
         }},
        {"ASecondFingerDoesNotDropTheHeldFisherman",
         1000,
         {{0, -1}},
         {
             {"a second finger taps water while he is held",
              [](Player& p) {
                  const Point at = ScreenOf(p.State()["fishermen"][0]);
                  p.Touch("began", at.first, at.second);
                  p.Step(1);
                  // The last argument is the finger, 1 here; the calls without it are for the
                  // finger that holds him.
                  p.Touch("began", Water.first, Water.second, 1);
                  p.Touch("ended", Water.first, Water.second, 1);
                  // Lets the game take in the second finger's press and release while the first is
                  // still down.
                  p.Step(3);
              },
              Fishermen({{1, "Hold"}})},
             {"the first finger ends on a rod place",
              [](Player& p) {
                  const Point to = ScreenOf(ControlSession::Spot(p.State(), 1));
                  // There is no press here: the finger is still down from the step before, as all
                  // steps of a scenario share one player.
                  p.Touch("moved", to.first, to.second);
                  // Gives him time to follow the finger to the spot before it lifts.
                  p.Step(5);
                  p.Touch("ended", to.first, to.second);
                  // Long enough for the walk to his place, after which he shows as "Work" and no
                  // longer as "Effect".
                  p.Step(30);
              },
              Fishermen({{1, "Work", 1, 0}})},
         }},
    };
}

// Holds nothing itself; the game lives in the Player made inside the test, so no scenario can
// touch another's.
class CoreLoopScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(CoreLoopScenario, EachStepLeavesTheExpectedState) {
    const Scenario& scenario = GetParam();
    Player player;
    player.Start(RecordOf(scenario));
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
        const ScenarioStep& step = scenario.steps[i];
        SCOPED_TRACE("step " + std::to_string(i) + ": " + step.what);
        // Taken anew for each step, so changes are measured from the end of the last step and not
        // from the start of the scenario.
        const Json before = player.State();
        step.act(player);
        // An assertion in an act returns from that act alone. Stopping here matters because later
        // steps build on this one and would add misleading failures.
        if (::testing::Test::HasFatalFailure()) return;
        step.expect(player, before, player.State());
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// The scenario's name becomes part of the test's name, so it must be unique in the table and made
// of letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Loop, CoreLoopScenario, ::testing::ValuesIn(Scenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
