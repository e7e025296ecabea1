// Bot: a plain player of the game. It looks only at the control interface's state answer
// and answers with gestures (taps and drags at screen points) for the runner to play as
// touches. Its rules, in order of priority, are in app/sim/README.md; in short: close the
// new-fish panel, take the next level, follow the tutorial's pointer, place idle fishermen
// on free places of the shown stage, merge pairs, buy the cheapest thing it wants when
// it can afford it (a lock, a fisherman, an income or rod level that pays back in time),
// travel on when the next stage is open and the shown one is full, and tap the world for
// the speed boost. It keeps a little memory (its last travel, its estimate of what a catch
// pays) so that the same states always give the same gestures.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sim {

struct Gesture {
    enum class Kind { Tap, Drag };
    Kind kind = Kind::Tap;
    double x = 0, y = 0;      // where the finger goes down
    double toX = 0, toY = 0;  // a drag's end
    std::string what;         // for logs: "AddButton", "place", "merge onto worker" ...
};

struct BotTuning {
    double paybackSeconds = 120.0;  // an income or rod level must earn its price back in this
    double tapsPerSecond = 3.0;     // world taps for the boost; 0: none
    int maxIdleOnIsland = 4;        // buys to merge only while fewer wait on the island
    double longestLookAway = 3.0;   // waiting for money, it looks again at least this often
};

class Bot {
public:
    using Json = nlohmann::ordered_json;

    struct Decision {
        std::optional<Gesture> action;
        // Where to tap the world for the boost until the next decision (none: no taps).
        std::optional<Gesture> worldTap;
        // It wants something it cannot afford and has nothing else to do.
        bool waitingForMoney = false;
        // How long the bot may look away: until the money it waits for should be there.
        double lookAgainSeconds = 0;
    };

    explicit Bot(BotTuning tuning = {}) : tuning(tuning) {}

    Decision Decide(const Json& state);

private:
    std::optional<Gesture> FollowTutorial(const Json& state);
    std::optional<Gesture> Place(const Json& state);
    std::optional<Gesture> Merge(const Json& state);
    std::optional<Gesture> Buy(const Json& state, bool& waiting, double& wait);
    std::optional<Gesture> Travel(const Json& state);
    std::optional<Gesture> WorldTap(const Json& state);
    std::optional<Gesture> Fresh(std::optional<Gesture> gesture, const Json& state);
    void Learn(const Json& state);

    BotTuning tuning;
    double lastTravel = -1e9;
    double settleUntil = -1;
    std::optional<Gesture> last;
    long long lastGestureMoney = 0;
    int repeats = 0;
    std::vector<std::pair<Gesture, double>> setAside;  // with the game time it is back
    // Catch value estimate: money earned over the catches the stage targets counted.
    double catchValue = 8.0;
    double lastTime = -1;
    long long lastMoney = 0;
    long long lastCounted = -1;
    long long lastPurchases = 0;
    double windowEarned = 0;
    long long windowCatches = 0;
};

}  // namespace sim
