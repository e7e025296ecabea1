// MoneyLockRules: a spot's lock, its price and the text that shows it.
#include "game/model/rules/MoneyLockRules.h"

#include "game/model/ContentLocator.h"
#include "game/model/LockType.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/rules/ContentCheck.h"

// Checks a lock's price as money whatever its state, then asks more of a lock that is closed and
// of the Money type. The later test looks for exactly 0, so a negative price is left to CheckMoney
// and is not reported as missing.
void MoneyLockRules::CheckLock(const ContentLocator& at, const ObjectLockComponent& lock) {
    check.CheckMoney(at.Where(&lock, "/requireMoney"), "the price of the spot", lock.requireMoney);
    if (!lock.isLock || lock.lockType != LockType::Money) return;
    if (lock.requireMoney == 0)
        check.Problem(at.Where(&lock, "/requireMoney"),
                      "the locked spot has no price: a touch would open it for nothing");
    if (!lock.moneyText)
        check.Problem(at.Where(&lock, "/moneyText"),
                      "the locked spot has no moneyText: its price is never shown");
}
