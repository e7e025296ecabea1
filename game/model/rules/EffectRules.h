// EffectRules: the short-lived effects the GameStat names: a tap's ripple, a catch's money
// text and a merge's burst. Each must be an entity of what its system animates, and must
// end: one that never ends would be left behind by every tap, catch or merge. An effect left
// out is simply not shown.
#pragma once

class ContentCheck;

class EffectRules {
public:
    explicit EffectRules(ContentCheck& check) : check(check) {}

    // Nothing to check when GameSceneRules found no GameStat.
    void Check();

private:
    struct Effect {
        const char* field;
        const char* what;
        bool ripple, moneyText;
    };
    void CheckEffect(const Effect& effect);

    ContentCheck& check;
};
