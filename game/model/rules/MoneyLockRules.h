// MoneyLockRules: what a fishing spot's lock needs. Its price is money, so 0 or more; a spot
// locked behind money needs a price above 0 (a touch would open it for nothing) and the
// world text that shows that price.
#pragma once

class ContentCheck;
class ContentLocator;
class ObjectLockComponent;

class MoneyLockRules {
public:
    explicit MoneyLockRules(ContentCheck& check) : check(check) {}

    // The lock of one spot of a level, located by `at`.
    void CheckLock(const ContentLocator& at, const ObjectLockComponent& lock);

private:
    ContentCheck& check;
};
