// UpgradeRules: the game scene's upgrade buttons against the upgrade kinds. A button's
// kind is stored as a bare number, so each must name a kind of the table, a button named
// as a kind's button must be of that kind, and a priced kind's button needs its price
// data on the GameStat (without it the button could never be bought). Runs after
// GameSceneRules, whose GameStat and scene it reads.
#pragma once

class ContentCheck;
class UpgradeButton;

class UpgradeRules {
public:
    explicit UpgradeRules(ContentCheck& check) : check(check) {}

    void Check();

private:
    void CheckButton(const UpgradeButton& button);

    ContentCheck& check;
};
