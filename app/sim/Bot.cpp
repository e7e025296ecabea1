// Bot: the rules, each a function from the state to at most one gesture.
#include "app/sim/Bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace sim {

namespace {

using Json = Bot::Json;

constexpr int FinishedTutorial = 5;
constexpr int UnlockStep = 4;
// The tutorial's hand stands this far from the fisherman it points at (x left, y up).
constexpr double FingerDx = -20.0, FingerDy = 150.0;
// A rod level speeds up the part of a catch spent gathering power, about this share.
constexpr double PowerShareOfCatch = 0.6;
constexpr double RodStep = 0.1;
constexpr double TravelSettle = 3.0;
constexpr double CoverRadius = 90.0;  // pixels: about a fisherman's width on the screen
// After the next level is taken the game fades and reloads: hands off meanwhile.
constexpr double LevelSettle = 3.0;
constexpr int RepeatsBeforeSettingAside = 6;
constexpr double SetAsideSeconds = 10.0;

// The widgets of the state being decided on, by path: the rules look many up.
struct WidgetIndex {
    const Json* state = nullptr;
    std::unordered_map<std::string, const Json*> byPath;
};
WidgetIndex widgetIndex;

void IndexWidgets(const Json& state) {
    widgetIndex.state = &state;
    widgetIndex.byPath.clear();
    for (const Json& widget : state["ui"])
        widgetIndex.byPath.emplace(widget["path"].get<std::string>(), &widget);
}

const Json* Widget(const Json& state, const char* path) {
    if (widgetIndex.state != &state) IndexWidgets(state);
    auto it = widgetIndex.byPath.find(path);
    return it == widgetIndex.byPath.end() ? nullptr : it->second;
}

bool Visible(const Json* widget) {
    return widget && widget->value("visible", false);
}

bool Lit(const Json* widget) {
    return Visible(widget) && widget->value("interactable", false);
}

struct Point {
    double x = 0, y = 0;
};

Point Centre(const Json& widget) {
    const Json& r = widget["rect"];
    return {r[0].get<double>() + r[2].get<double>() / 2,
            r[1].get<double>() + r[3].get<double>() / 2};
}

bool HasScreen(const Json& thing) {
    const Json& s = thing["screen"];
    return s.is_array() && s.size() == 2;
}

Point ScreenOf(const Json& thing) {
    return {thing["screen"][0].get<double>(), thing["screen"][1].get<double>()};
}

double Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Gesture TapAt(Point p, std::string what) {
    Gesture g;
    g.kind = Gesture::Kind::Tap;
    g.x = p.x;
    g.y = p.y;
    g.what = std::move(what);
    return g;
}

Gesture DragFromTo(Point from, Point to, std::string what) {
    Gesture g;
    g.kind = Gesture::Kind::Drag;
    g.x = from.x;
    g.y = from.y;
    g.toX = to.x;
    g.toY = to.y;
    g.what = std::move(what);
    return g;
}

// The screen, from the HUD's root panel.
struct ScreenArea {
    double width = 1080, height = 1920;
    std::vector<const Json*> blockers;  // HUD widgets a touch would meet first

    explicit ScreenArea(const Json& state) {
        if (const Json* hud = Widget(state, "Hud")) {
            width = (*hud)["rect"][2].get<double>();
            height = (*hud)["rect"][3].get<double>();
        }
        for (const char* path : {"Hud/GamePlay/TopBar", "Hud/Upgrades", "Hud/GamePlay/LeftArea",
                                 "Hud/GamePlay/RightArea"})
            if (const Json* w = Widget(state, path); Visible(w)) blockers.push_back(w);
    }
    // On the screen and not under the HUD: a finger there reaches the world.
    bool Reachable(Point p) const {
        if (p.x < 1 || p.y < 1 || p.x > width - 1 || p.y > height - 1) return false;
        for (const Json* w : blockers) {
            const Json& r = (*w)["rect"];
            const double x = r[0].get<double>(), y = r[1].get<double>();
            if (p.x >= x && p.x <= x + r[2].get<double>() && p.y >= y &&
                p.y <= y + r[3].get<double>())
                return false;
        }
        return true;
    }
};

bool Idle(const Json& fisherman) {
    return fisherman["spot"].is_null() && fisherman["state"] == "Free" && HasScreen(fisherman);
}

int ShownStage(const Json& state) {
    return state["stage"].is_number_integer() ? state["stage"].get<int>() : -1;
}

// The free places of the shown stage's open spots that a finger can reach, best first:
// spots of higher ID (further along the stage) first.
std::vector<Point> FreePlaces(const Json& state, const ScreenArea& screen) {
    std::vector<std::pair<int, Point>> found;
    const int stage = ShownStage(state);
    for (const Json& spot : state["spots"]) {
        if (spot["locked"] == true || spot["stage"] != stage) continue;
        for (const Json& place : spot["places"]) {
            if (place["occupied"] == true || !HasScreen(place)) continue;
            const Point p = ScreenOf(place);
            if (screen.Reachable(p)) found.push_back({spot["id"].get<int>(), p});
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Point> out;
    for (const auto& [id, p] : found) out.push_back(p);
    return out;
}

// A fisherman standing over the point takes the touch meant for what lies behind him.
bool Covered(const Json& state, Point p) {
    for (const Json& f : state["fishermen"])
        if (HasScreen(f) && Distance(ScreenOf(f), p) < CoverRadius) return true;
    return false;
}

// A locked spot of the shown stage that a tap reaches.
bool TappableLock(const Json& state, const Json& spot, const ScreenArea& screen) {
    return spot["locked"] == true && spot["stage"] == ShownStage(state) &&
           spot["price"].is_number() && HasScreen(spot) && screen.Reachable(ScreenOf(spot)) &&
           !Covered(state, ScreenOf(spot));
}

int IdleCount(const Json& state) {
    int n = 0;
    for (const Json& f : state["fishermen"]) n += Idle(f) ? 1 : 0;
    return n;
}

bool IdlePair(const Json& state) {
    std::map<int, int> levels;
    for (const Json& f : state["fishermen"])
        if (Idle(f) && ++levels[f["level"].get<int>()] >= 2) return true;
    return false;
}

long long Money(const Json& state) {
    return state["money"].get<long long>();
}

long long CountedCatches(const Json& state) {
    long long n = 0;
    for (const Json& stage : state["stages"])
        for (const Json& target : stage["targets"]) n += target["current"].get<long long>();
    return n;
}

long long Purchases(const Json& state) {
    long long n = 0;
    for (const auto& [name, count] : state["counts"].items()) n += count.get<long long>();
    for (const Json& spot : state["spots"]) n += spot["locked"] == true ? 0 : 1;
    return n;
}

}  // namespace

Bot::Decision Bot::Decide(const Json& state) {
    Decision decision;
    if (!state.contains("ui")) return decision;  // loading or reloading
    IndexWidgets(state);
    Learn(state);
    const double now = state["time"].get<double>();

    // A new-fish panel stops the time until it is closed.
    if (const Json* next = Widget(state, "Hud/NewFish/Card/Continue"); Lit(next)) {
        decision.action = TapAt(Centre(*next), "Continue");
        return decision;
    }
    if (const Json* next = Widget(state, "Hud/GameClear/Card/Next"); Lit(next)) {
        decision.action = TapAt(Centre(*next), "Next level");
        settleUntil = now + LevelSettle;
        return decision;
    }
    if (state["timeScale"] == 0.0 || state["isOperatable"] == false || now < settleUntil)
        return decision;

    decision.worldTap = WorldTap(state);
    const bool inTutorial = state["tutorialState"].get<int>() < FinishedTutorial;
    if (inTutorial) {
        decision.action = Fresh(FollowTutorial(state), state);
        // While it waits for the unlock, the merged fisherman may as well work.
        if (!decision.action && state["tutorialState"] == UnlockStep)
            decision.action = Fresh(Place(state), state);
        return decision;
    }
    if ((decision.action = Fresh(Place(state), state))) return decision;
    if ((decision.action = Fresh(Merge(state), state))) return decision;
    bool waiting = false;
    double wait = 0;
    if ((decision.action = Fresh(Buy(state, waiting, wait), state))) return decision;
    if ((decision.action = Fresh(Travel(state), state))) return decision;
    decision.waitingForMoney = waiting;
    // Nothing to do until the money is there: no need to look before then.
    decision.lookAgainSeconds = waiting ? std::clamp(wait, 0.0, tuning.longestLookAway) : 0.0;
    return decision;
}

// A gesture made again and again while the game stays as it was does nothing (something
// lies in the way): after a few it is put aside for a while and the next rule gets a turn.
std::optional<Gesture> Bot::Fresh(std::optional<Gesture> gesture, const Json& state) {
    if (!gesture) return gesture;
    const double now = state["time"].get<double>();
    auto same = [&](const Gesture& a, const Gesture& b) {
        return a.what == b.what && std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1;
    };
    for (const auto& [g, until] : setAside)
        if (now < until && same(g, *gesture)) return std::nullopt;
    const long long money = Money(state);
    if (last && same(*last, *gesture) && money >= lastGestureMoney)
        ++repeats;
    else
        repeats = 0;
    last = gesture;
    lastGestureMoney = money;
    if (repeats >= RepeatsBeforeSettingAside) {
        std::erase_if(setAside, [&](const auto& entry) { return entry.second <= now; });
        setAside.push_back({*gesture, now + SetAsideSeconds});
        repeats = 0;
        return std::nullopt;
    }
    return gesture;
}

// The pointer shows one thing to do: the arrow a button, the hand a fisherman to drag to
// a free place, the unlock hand a lock to pay for.
std::optional<Gesture> Bot::FollowTutorial(const Json& state) {
    const ScreenArea screen(state);
    if (const Json* arrow = Widget(state, "Hud/Tutorial/Arrow"); Visible(arrow)) {
        const Point at = Centre(*arrow);
        const Json* best = nullptr;
        double bestDx = std::numeric_limits<double>::max();
        for (const Json& widget : state["ui"]) {
            if (widget["kind"] != "button" || !widget.contains("upgradeType") ||
                widget["visible"] != true)
                continue;
            const double dx = std::abs(Centre(widget).x - at.x);
            if (dx < bestDx) bestDx = dx, best = &widget;
        }
        if (best && Lit(best)) return TapAt(Centre(*best), (*best)["name"].get<std::string>());
        return std::nullopt;
    }
    if (const Json* finger = Widget(state, "Hud/Tutorial/Finger"); Visible(finger)) {
        const Point hand = Centre(*finger);
        const Point pointed{hand.x - FingerDx, hand.y - FingerDy};
        const Json* best = nullptr;
        double bestDistance = std::numeric_limits<double>::max();
        for (const Json& f : state["fishermen"])
            if (Idle(f) && Distance(ScreenOf(f), pointed) < bestDistance)
                bestDistance = Distance(ScreenOf(f), pointed), best = &f;
        const std::vector<Point> places = FreePlaces(state, screen);
        if (best && !places.empty())
            return DragFromTo(ScreenOf(*best), places.back(), "tutorial place");
        return std::nullopt;
    }
    if (const Json* finger = Widget(state, "Hud/Tutorial/UnlockFinger"); Visible(finger)) {
        const Point hand = Centre(*finger);
        const Json* best = nullptr;
        double bestDistance = std::numeric_limits<double>::max();
        for (const Json& spot : state["spots"])
            if (spot["locked"] == true && HasScreen(spot) &&
                Distance(ScreenOf(spot), hand) < bestDistance)
                bestDistance = Distance(ScreenOf(spot), hand), best = &spot;
        if (best && Money(state) >= (*best)["price"].get<long long>() &&
            screen.Reachable(ScreenOf(*best)))
            return TapAt(ScreenOf(*best), "tutorial lock");
    }
    return std::nullopt;
}

// The best idle fisherman to the best free place of the shown stage.
std::optional<Gesture> Bot::Place(const Json& state) {
    const ScreenArea screen(state);
    const std::vector<Point> places = FreePlaces(state, screen);
    if (places.empty()) return std::nullopt;
    const Json* best = nullptr;
    for (const Json& f : state["fishermen"])
        if (Idle(f) && screen.Reachable(ScreenOf(f)) &&
            (!best || f["level"].get<int>() > (*best)["level"].get<int>()))
            best = &f;
    if (!best) return std::nullopt;
    return DragFromTo(ScreenOf(*best), places.front(), "place");
}

// With no free place: two idle of a level merge (the merge button takes the lowest pair),
// and an idle fisherman joins a working one of his level, who then works a level up.
std::optional<Gesture> Bot::Merge(const Json& state) {
    if (const Json* button = Widget(state, "Hud/Upgrades/MergeButton");
        Lit(button) && IdlePair(state))
        return TapAt(Centre(*button), "MergeButton");
    const ScreenArea screen(state);
    const int stage = ShownStage(state);
    std::map<int, int> spotStage;
    for (const Json& spot : state["spots"])
        if (spot["stage"].is_number_integer())
            spotStage[spot["id"].get<int>()] = spot["stage"].get<int>();
    for (const Json& idle : state["fishermen"]) {
        if (!Idle(idle) || !screen.Reachable(ScreenOf(idle))) continue;
        for (const Json& worker : state["fishermen"]) {
            if (worker["spot"].is_null() || worker["level"] != idle["level"] ||
                worker["state"] != "Work" || !HasScreen(worker))
                continue;
            if (spotStage[worker["spot"].get<int>()] != stage) continue;
            if (!screen.Reachable(ScreenOf(worker))) continue;
            return DragFromTo(ScreenOf(idle), ScreenOf(worker), "merge onto worker");
        }
    }
    return std::nullopt;
}

// Of the things it wants, the cheapest; when that is not affordable yet, it waits.
std::optional<Gesture> Bot::Buy(const Json& state, bool& waiting, double& wait) {
    struct Want {
        long long price;
        Gesture gesture;
        bool ready;
    };
    std::vector<Want> wants;
    const ScreenArea screen(state);
    const long long money = Money(state);

    for (const Json& spot : state["spots"]) {
        if (!TappableLock(state, spot, screen)) continue;
        const long long price = spot["price"].get<long long>();
        wants.push_back({price, TapAt(ScreenOf(spot), "lock"), money >= price});
    }
    auto button = [&](const char* path, const char* priceName, std::string what) {
        const Json* widget = Widget(state, path);
        const Json& price = state["prices"][priceName];
        if (!Visible(widget) || !price.is_number()) return;
        wants.push_back({price.get<long long>(), TapAt(Centre(*widget), std::move(what)),
                         Lit(widget) && money >= price.get<long long>()});
    };
    const int idle = IdleCount(state);
    const bool freePlace = static_cast<int>(FreePlaces(state, screen).size()) > idle;
    // Fishermen bought only to merge wait while a lock of the stage is to be paid for.
    const bool lockWaits = !wants.empty();
    if (freePlace || (!lockWaits && !IdlePair(state) && idle < tuning.maxIdleOnIsland))
        button("Hud/Upgrades/AddButton", "AddCharacter", "AddButton");

    const double incomeRate = state["incomePerSecond"].get<double>();
    const Json& prices = state["prices"];
    if (prices["Incomeup"].is_number() && catchValue > 0) {
        // A level adds $1 to every catch.
        const double gain = incomeRate / catchValue;
        if (prices["Incomeup"].get<double>() <= tuning.paybackSeconds * gain)
            button("Hud/Upgrades/IncomeButton", "Incomeup", "IncomeButton");
    }
    if (prices["RodEnhance"].is_number()) {
        const double rod = state["counts"]["rodLevel"].get<double>();
        const double gain = incomeRate * PowerShareOfCatch * RodStep / (1 + RodStep * (rod + 1));
        if (prices["RodEnhance"].get<double>() <= tuning.paybackSeconds * gain)
            button("Hud/Upgrades/RodButton", "RodEnhance", "RodButton");
    }
    if (wants.empty()) return std::nullopt;
    const Want& cheapest = *std::min_element(
        wants.begin(), wants.end(), [](const Want& a, const Want& b) { return a.price < b.price; });
    if (cheapest.ready) return cheapest.gesture;
    waiting = true;
    const double rate = std::max(state["incomePerSecond"].get<double>(), 0.1);
    wait = static_cast<double>(cheapest.price - money) / rate;
    return std::nullopt;
}

// On to the next stage once it is open and the shown one has no free place left.
std::optional<Gesture> Bot::Travel(const Json& state) {
    const Json* right = Widget(state, "Hud/GamePlay/RightArea");
    if (!Lit(right)) return std::nullopt;
    // The view takes a while to move; the button stays lit meanwhile.
    const double now = state["time"].get<double>();
    if (now - lastTravel < TravelSettle) return std::nullopt;
    const ScreenArea screen(state);
    if (!FreePlaces(state, screen).empty()) return std::nullopt;
    // A lock that the income pays within the payback time is worth staying for.
    const double income = state["incomePerSecond"].get<double>();
    for (const Json& spot : state["spots"])
        if (TappableLock(state, spot, screen) &&
            spot["price"].get<double>() <= tuning.paybackSeconds * income)
            return std::nullopt;
    lastTravel = now;
    return TapAt(Centre(*right), "RightArea");
}

// Where a tap on the world touches nothing: the runner taps there at the set rate.
std::optional<Gesture> Bot::WorldTap(const Json& state) {
    if (tuning.tapsPerSecond <= 0) return std::nullopt;
    const ScreenArea screen(state);
    std::vector<Point> avoid;
    for (const Json& f : state["fishermen"])
        if (HasScreen(f)) avoid.push_back(ScreenOf(f));
    for (const Json& spot : state["spots"]) {
        if (HasScreen(spot)) avoid.push_back(ScreenOf(spot));
        for (const Json& place : spot["places"])
            if (HasScreen(place)) avoid.push_back(ScreenOf(place));
    }
    Point best{};
    double bestClearance = -1;
    for (double fx : {0.15, 0.5, 0.85})
        for (double fy : {0.35, 0.5, 0.65, 0.8}) {
            const Point p{screen.width * fx, screen.height * fy};
            if (!screen.Reachable(p)) continue;
            double clearance = std::numeric_limits<double>::max();
            for (const Point& a : avoid) clearance = std::min(clearance, Distance(a, p));
            if (clearance > bestClearance) bestClearance = clearance, best = p;
        }
    if (bestClearance < 0) return std::nullopt;
    return TapAt(best, "world");
}

// What a catch pays, from money earned over catches counted while nothing was bought.
void Bot::Learn(const Json& state) {
    const double now = state["time"].get<double>();
    const long long money = Money(state), counted = CountedCatches(state);
    const long long purchases = Purchases(state);
    if (lastTime >= 0 && counted >= lastCounted && money >= lastMoney &&
        purchases == lastPurchases) {
        windowEarned += static_cast<double>(money - lastMoney);
        windowCatches += counted - lastCounted;
        if (windowCatches >= 20) {
            catchValue = windowEarned / static_cast<double>(windowCatches);
            windowEarned = 0;
            windowCatches = 0;
        }
    }
    lastTime = now;
    lastMoney = money;
    lastCounted = counted;
    lastPurchases = purchases;
}

}  // namespace sim
