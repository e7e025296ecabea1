// FishingSpotKind: the table of kinds. A new kind adds its include and one line here.
#include "game/fishing/FishingSpotKind.h"

#include "game/fishing/BigRodSpotKind.h"
#include "game/fishing/NetSpotKind.h"
#include "game/fishing/RodSpotKind.h"

namespace {

// The one instance of each kind.
template <class Kind>
const Kind kind{};

// The frame visits the kinds in this order.
const FishingSpotKind* const kinds[] = {
    &kind<RodSpotKind>,
    &kind<BigRodSpotKind>,
    &kind<NetSpotKind>,
};

}  // namespace

std::span<const FishingSpotKind* const> FishingSpotKind::All() {
    return kinds;
}

const FishingSpotKind* FishingSpotKind::Of(const Corvel::Entity& spot) {
    for (const FishingSpotKind* kind : kinds)
        if (kind->Marks(spot)) return kind;
    return nullptr;
}
