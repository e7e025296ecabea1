// NetRules: what the net cycle needs of a net spot. It moves the net's body along the spot's
// path and lets two ropes follow it, so the spot needs its FishingNet with a body, both rope
// cursors and a path of at least one segment, each of some length, whose authored total is
// the sum of its segments (a wrong total leaves the net short of the shore or past it).
#pragma once

class ContentCheck;
class ContentLocator;
class NetFishingComponent;

class NetRules {
public:
    explicit NetRules(ContentCheck& check) : check(check) {}

    // One net spot of a level, located by `at`.
    void CheckNet(const ContentLocator& at, const NetFishingComponent& net);

private:
    ContentCheck& check;
};
