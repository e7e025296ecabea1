// FishingRules: what the rod and big-rod cycles need of the content. A fishing spot needs
// places to stand on, each with a transform; a big rod needs periods that pass (one of no
// length would land a fish every other frame); every fisherman needs a rod to fish at a
// rod spot; and a rod upgrade must not slow the rods down.
#pragma once

class BigRodFishingComponent;
class ContentCheck;
class ContentLocator;
class FishingSpotComponent;

class FishingRules {
public:
    explicit FishingRules(ContentCheck& check) : check(check) {}

    // The rod tuning of ResourcesData and the rod of every fisherman template.
    void Check();
    // One spot of a level, located by `at`; `bigRod` when it is a big-rod spot.
    void CheckSpot(const ContentLocator& at, const FishingSpotComponent& spot,
                   const BigRodFishingComponent* bigRod);

private:
    ContentCheck& check;
};
