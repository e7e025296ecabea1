// Components come from per-size slabs: in order, side by side, freed slots reused lowest
// first; big and over-aligned components still work.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ComponentSlab.h"
#include "framework/IComponent.h"

namespace {

struct SlabSmall : Corvel::IComponent {
    float x = 1.0f;
};
struct SlabBig : Corvel::IComponent {
    char bytes[1000] = {};
};
struct alignas(64) SlabAligned : Corvel::IComponent {
    float x = 2.0f;
};

std::uintptr_t Address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

TEST(ComponentSlab, ComponentsMadeInOrderSitSideBySideAndFreedSlotsComeBackInOrder) {
    if (!Corvel::ComponentSlab::Pooling()) GTEST_SKIP() << "sanitizer build uses the heap";
    std::vector<std::unique_ptr<SlabSmall>> made;
    for (int i = 0; i < 64; ++i) made.push_back(std::make_unique<SlabSmall>());
    int adjacent = 0;
    for (std::size_t i = 1; i < made.size(); ++i)
        adjacent += Address(made[i].get()) - Address(made[i - 1].get()) == sizeof(SlabSmall);
    EXPECT_GE(adjacent, 60);  // a block boundary may fall in between

    std::vector<std::uintptr_t> addresses;
    for (auto& c : made) addresses.push_back(Address(c.get()));
    for (auto it = made.rbegin(); it != made.rend(); ++it) it->reset();  // freed last first
    for (std::size_t i = 0; i < made.size(); ++i) {
        made[i] = std::make_unique<SlabSmall>();
        EXPECT_EQ(Address(made[i].get()), addresses[i]) << i;
        EXPECT_EQ(made[i]->x, 1.0f);
    }
}

TEST(ComponentSlab, BigAndOverAlignedComponentsAreServed) {
    auto big = std::make_unique<SlabBig>();
    big->bytes[999] = 7;
    EXPECT_EQ(big->bytes[999], 7);
    std::vector<std::unique_ptr<SlabAligned>> aligned;
    for (int i = 0; i < 8; ++i) aligned.push_back(std::make_unique<SlabAligned>());
    for (auto& a : aligned) {
        EXPECT_EQ(Address(a.get()) % 64, 0u);
        EXPECT_EQ(a->x, 2.0f);
    }
    // Deleting through the interface gives the slot back to the right size class.
    std::unique_ptr<Corvel::IComponent> viaBase = std::make_unique<SlabSmall>();
    viaBase.reset();
}

}  // namespace
