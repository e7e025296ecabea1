// ContentRules: the game's own checks of its content, on top of what the loader checks
// (types, fields, references). They are the invariants the game's code relies on and
// cannot see broken at run time; every problem names the file and JSON pointer where it
// can be fixed.
//
// Each area's rules are a class of their own under game/model/rules/, run in turn over one
// shared ContentCheck. A new area is one such class (a constructor taking the ContentCheck
// and a Check()) and one line in the list in ContentRules.cpp.
//
// CheckContent is the content check of the app: it loads everything under a content
// folder and applies these rules. Every start of the game runs it first.
#pragma once

#include <string>

#include "game/model/rules/ValueRules.h"
#include "platform/content/ContentReport.h"

// Loads every file under `contentRoot` through the asset database (which keeps it loaded)
// and checks the game's rules. Types must be registered first. The content's layer names
// are defined here too, since nothing can load before they exist.
ContentReport CheckContent(const std::string& contentRoot);

class ContentRules {
public:
    // Rules over the content the asset database has loaded from its root.
    explicit ContentRules(ContentReport& report);

    // Every area's rules, in the order of the list.
    void CheckAll();

    // The number rules of fish weights (ValueRules) and of money (ContentCheck).
    static std::string WeightFault(float weight);
    static std::string MoneyFault(double value);
    static constexpr float maxFishWeight = ValueRules::maxFishWeight;

private:
    ContentReport& report;
};
