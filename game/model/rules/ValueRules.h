// ValueRules: the numbers of the data assets that the game divides by or pays out. A fish's
// weight divides a rod's pull, so it must be above 0 and of a sane size; a catch's money,
// an upgrade's prices and every step of its price growth must be 0 or more.
#pragma once

#include <string>

class ContentCheck;
class FishData;
class UpgradeData;

class ValueRules {
public:
    explicit ValueRules(ContentCheck& check) : check(check) {}

    // Every FishData and UpgradeData under the content root.
    void Check();

    // What is wrong with a fish's weight, or "" when it is sane: above 0 and at most
    // maxFishWeight; never NaN or infinite.
    static std::string WeightFault(float weight);

    // A level-1 fisherman gathers a fish's power in 2 s per unit of weight: a fish of this
    // weight holds him for over half an hour. Anything heavier is a typing error.
    static constexpr float maxFishWeight = 1000.0f;

private:
    void CheckFish(const FishData& fish);
    void CheckUpgrade(const UpgradeData& upgrade);

    ContentCheck& check;
};
