// FishingSpotKind: what makes a fishing spot a rod, a net or a big rod. Each kind is one
// class that knows its marker component, its name in the state answer, what it does when
// a fisherman takes or leaves a place and its share of the frame; FishingSpotSystem walks
// the table of kinds instead of asking each spot for every marker. Kinds hold no state of
// their own (it lives on the spot's components and on the system), so one instance of each
// serves every game, and a new kind is one class plus one line in All().
#pragma once

#include <span>

class CharacterComponent;
class FishingSpotComponent;
class FishingSpotSystem;
struct CharacterFishingSpot;

namespace Corvel {
class Entity;
}

class FishingSpotKind {
public:
    virtual ~FishingSpotKind() = default;

    // The kind's name in the state answer ("Rod", "Net", "BigRod").
    virtual const char* Name() const = 0;
    // Whether the spot carries this kind's marker component.
    virtual bool Marks(const Corvel::Entity& spot) const = 0;

    // The level has loaded.
    virtual void OnLoaded(FishingSpotSystem&) const {}
    // One frame of every spot of the kind.
    virtual void OnUpdate(FishingSpotSystem& system, float deltaTime) const = 0;
    // A fisherman has taken or left a place at a spot of the kind; the common part (his
    // place, his parent, his rod's clock) is done.
    virtual void OnStartFishing(FishingSpotSystem&, Corvel::Entity&, CharacterComponent*,
                                FishingSpotComponent*, CharacterFishingSpot*) const {}
    virtual void OnFinishFishing(FishingSpotSystem&, Corvel::Entity&, CharacterComponent*,
                                 FishingSpotComponent*, CharacterFishingSpot*) const {}

    // Every kind, in the frame's order: rods, then big rods, then nets.
    static std::span<const FishingSpotKind* const> All();
    // The kind whose marker the spot carries, or null for a spot of none.
    static const FishingSpotKind* Of(const Corvel::Entity& spot);
};
