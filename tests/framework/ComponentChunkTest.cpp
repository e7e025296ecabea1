/*
 * These tests drive a ComponentChunk without an EntityManager. Entities enter through AddEntity
 * and leave through RemoveEntity, and the tests read the result back from the chunk's groups and
 * bannedIndex and from the entity's own groupIds. A view's index ties these together: it is the
 * position in groups, the number stored in the entity, and the number that goes to bannedIndex
 * when the view is retired. Visits and queries walk the views in index order and skip retired
 * ones, so many expected values depend on which index was freed last.
 */
#include "framework/ComponentChunk.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "FrameworkTestTypes.h"

namespace {

using Corvel::ComponentChunk;
using Corvel::Entity;
using namespace fwtest;

class ComponentChunkTest : public FrameworkTest {
protected:
    // The second argument is the slot in Entity::groupIds where this chunk keeps its view index.
    // The two chunks need different slots, because one entity can be a member of both.
    ComponentChunk positions{std::make_unique<PositionGroup>(), 0};
    ComponentChunk movers{std::make_unique<MoverGroup>(), 1};

    // Collects entities in visiting order, which is index order and not announcement order. The
    // chunk must hold PositionGroup views, since a visit as another group type throws.
    std::vector<Entity*> Visited(ComponentChunk& chunk) {
        std::vector<Entity*> seen;
        chunk.Iterate<PositionGroup>([&](PositionGroup& view) { seen.push_back(view.entity); });
        return seen;
    }
    // Reads slot 0, so it gives the index in `positions` and not the one in `movers`. A fresh
    // entity also reads 0 here, so 0 alone does not prove membership.
    static int IndexOf(const Entity* e) { return e->groupIds[0]; }
};

TEST_F(ComponentChunkTest, AFreedIndexGoesToTheNextAnnouncement) {
    Entity* a = Spawn<Position>();
    Entity* b = Spawn<Position>();
    Entity* c = Spawn<Position>();
    Entity* d = Spawn<Position>();
    for (Entity* e : {a, b, c}) positions.AddEntity(e);
    // b held index 1. That view is reused for d, so groups stays at three instead of growing to
    // four, and d is visited between a and c.
    positions.RemoveEntity(b);
    positions.AddEntity(d);
    EXPECT_EQ(IndexOf(d), 1);
    EXPECT_EQ(positions.GetEntityNumbers(), 3);
    EXPECT_EQ(positions.groups.size(), 3u);
    EXPECT_EQ(Visited(positions), (std::vector<Entity*>{a, d, c}));
}

TEST_F(ComponentChunkTest, TheMostRecentlyFreedIndexIsReusedFirst) {
    Entity* a = Spawn<Position>();
    Entity* b = Spawn<Position>();
    Entity* c = Spawn<Position>();
    Entity* d = Spawn<Position>();
    Entity* e = Spawn<Position>();
    for (Entity* x : {a, b, c}) positions.AddEntity(x);
    positions.RemoveEntity(b);
    // Indices are freed in the order 1, 2 and handed out last in, first out: d gets 2 and e gets
    // 1, which leaves bannedIndex empty.
    positions.RemoveEntity(c);
    positions.AddEntity(d);
    positions.AddEntity(e);
    EXPECT_EQ(IndexOf(d), 2);
    EXPECT_EQ(IndexOf(e), 1);
    EXPECT_TRUE(positions.bannedIndex.empty());
}

TEST_F(ComponentChunkTest, MembershipIsDecidedByTheFirstComponentAlone) {
    Entity* both = Spawn<Position, Velocity>();
    Entity* firstOnly = Spawn<Position>();
    Entity* secondOnly = Spawn<Velocity, Health>();
    // secondOnly has no Position, the first component of MoverGroup, so it gets no view. That
    // leaves both at index 0 and firstOnly at index 1.
    for (Entity* x : {both, firstOnly, secondOnly}) movers.AddEntity(x);
    EXPECT_FALSE(movers.IsTarget(secondOnly));
    ASSERT_EQ(movers.groups.size(), 2u);
    auto& view = static_cast<MoverGroup&>(*movers.groups[1]);
    EXPECT_EQ(view.entity, firstOnly);
    EXPECT_EQ(view.data1, firstOnly->GetComponent<Position>());
    // A missing later component does not bar the entity. It shows up as a null pointer in the
    // view, so code that visits the group has to test data2 before using it.
    EXPECT_EQ(view.data2, nullptr);
    EXPECT_EQ(static_cast<MoverGroup&>(*movers.groups[0]).data2, both->GetComponent<Velocity>());
}

TEST_F(ComponentChunkTest, RetiringAnEntityWithoutAViewOfItsOwnChangesNothing) {
    Entity* a = Spawn<Position>();
    Entity* never = Spawn<Position>();  // its groupIds say 0, which is a's view
    positions.AddEntity(a);
    // The stored index 0 cannot be trusted by itself. Unless the view's entity is compared as
    // well, this call would retire a.
    positions.RemoveEntity(never);
    EXPECT_EQ(positions.GetEntityNumbers(), 1);
    EXPECT_TRUE(positions.groups[0]->isActivated);

    positions.RemoveEntity(a);
    positions.RemoveEntity(a);  // already retired: the index is not freed twice
    // If index 0 were listed twice, two later entities would be given the same view.
    EXPECT_EQ(positions.bannedIndex, (std::vector<int>{0}));
    EXPECT_EQ(positions.GetEntityNumbers(), 0);
}

TEST_F(ComponentChunkTest, ARepeatedAnnouncementKeepsTheOneView) {
    Entity* a = Spawn<Position>();
    positions.AddEntity(a);
    // A second view for the same entity would make visits report it twice, and groupIds has room
    // for just one index per group.
    positions.AddEntity(a);
    EXPECT_EQ(positions.groups.size(), 1u);
    EXPECT_EQ(Visited(positions), (std::vector<Entity*>{a}));
}

TEST_F(ComponentChunkTest, AReusedViewIsFilledForItsNewEntity) {
    Entity* a = Spawn<Position, Velocity>();
    Entity* b = Spawn<Position>();
    movers.AddEntity(a);
    movers.RemoveEntity(a);
    // The view at index 0 still had a's Velocity from its earlier use. Filling it for b must also
    // reset data2 to null, or b would appear to own a component of a.
    movers.AddEntity(b);
    auto& view = static_cast<MoverGroup&>(*movers.groups[0]);
    EXPECT_TRUE(view.isActivated);
    EXPECT_EQ(view.entity, b);
    EXPECT_EQ(view.data1, b->GetComponent<Position>());
    EXPECT_EQ(view.data2, nullptr);
}

TEST_F(ComponentChunkTest, AVisitSeesTheChunkAsItChangesUnderIt) {
    std::vector<Entity*> e;
    for (int i = 0; i < 4; ++i) e.push_back(Spawn<Position>());
    Entity* reuser = Spawn<Position>();
    Entity* late = Spawn<Position>();
    for (Entity* x : e) positions.AddEntity(x);
    positions.RemoveEntity(e[2]);  // index 2 is free when the visit begins

    std::vector<Entity*> seen;
    positions.Iterate<PositionGroup>([&](PositionGroup& view) {
        seen.push_back(view.entity);
        // The changes are made once, while index 0 is being visited, so indices 1 to 3 are still
        // ahead.
        if (view.entity != e[0]) return;
        positions.AddEntity(reuser);   // reuses index 2, not reached yet: visited
        positions.AddEntity(late);     // appended at index 4: not visited
        positions.RemoveEntity(e[3]);  // index 3, not reached yet: skipped
    });
    // The end of the walk is fixed when it begins, here at four views, while the state of a view
    // is read when the walk reaches it. So index 2 counts as active, index 3 as retired, and index
    // 4 lies past the end.
    EXPECT_EQ(seen, (std::vector<Entity*>{e[0], e[1], reuser}));
    EXPECT_EQ(IndexOf(reuser), 2);
    EXPECT_EQ(IndexOf(late), 4);
    // A new visit takes in index 4 too. Index 3 stays free, because e[3] was removed after both
    // additions.
    EXPECT_EQ(Visited(positions), (std::vector<Entity*>{e[0], e[1], reuser, late}));
}

// 64 views in a row are all active: the walk takes its fast path until something changes.
TEST_F(ComponentChunkTest, AVisitOverFullWordsSeesChangesMadeDuringIt) {
    // Seventy views make one full run of 64 and a rest of six. The changes below touch both parts:
    // indices 20 and 30 lie in the full run, index 65 in the rest.
    std::vector<Entity*> e;
    for (int i = 0; i < 70; ++i) {
        e.push_back(Spawn<Position>());
        positions.AddEntity(e.back());
    }
    Entity* reuser = Spawn<Position>();
    Entity* late = Spawn<Position>();
    std::vector<Entity*> seen;
    positions.Iterate<PositionGroup>([&](PositionGroup& view) {
        seen.push_back(view.entity);
        if (view.entity != e[10]) return;
        positions.RemoveEntity(e[20]);
        // Freed after index 20, so 65 is the first to be handed out again.
        positions.RemoveEntity(e[65]);
        positions.AddEntity(reuser);  // takes index 65, not reached yet: visited
        positions.AddEntity(late);    // takes index 20, not reached yet: visited
        // Removed after both additions, so index 30 is not refilled and the visit has to skip it.
        positions.RemoveEntity(e[30]);
    });
    std::vector<Entity*> expected;
    // The expected list has 69 entries: index 30 is missing, and indices 20 and 65 show the
    // entities that moved in during the visit.
    for (int i = 0; i < 70; ++i) {
        if (i == 30) continue;
        expected.push_back(i == 20 ? late : i == 65 ? reuser : e[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(ComponentChunkTest, ViewsKeepTheirAddressesAndOrderAcrossBlocks) {
    std::vector<Entity*> all;
    for (int i = 0; i < 300; ++i) {
        all.push_back(Spawn<Position>());
        positions.AddEntity(all.back());
    }
    Corvel::ComponentGroup* first = positions.groups[0];
    Corvel::ComponentGroup* last = positions.groups[299];
    // Growing from 300 to 1000 views must not move existing ones, or a pointer to a view taken
    // earlier would dangle.
    for (int i = 0; i < 700; ++i) positions.AddEntity(Spawn<Position>());
    EXPECT_EQ(positions.groups[0], first);
    EXPECT_EQ(positions.groups[299], last);
    EXPECT_EQ(first->entity, all[0]);

    std::vector<Entity*> seen = Visited(positions);
    ASSERT_EQ(seen.size(), 1000u);
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(positions.groups[i]->entity, seen[i]) << i;
}

TEST_F(ComponentChunkTest, QueriesOverAnEmptyChunk) {
    // Check is true when there is no view to fail it, even with a predicate that returns false.
    EXPECT_TRUE(positions.Check<PositionGroup>([](PositionGroup&) { return false; }));
    EXPECT_EQ(positions.Count<PositionGroup>([](PositionGroup&) { return 1; }), 0);
    EXPECT_EQ(positions.GetFirstEntity(), nullptr);
    EXPECT_EQ(positions.GetClosestEntityToPoint(glm::vec3(0.0f)), nullptr);
    EXPECT_EQ(
        positions.GetEntityToValue<PositionGroup>([](PositionGroup&, int) { return true; }, 0),
        nullptr);
    EXPECT_TRUE(positions.GetEntityCloseToPoint(glm::vec3(0.0f), 100.0f).empty());
    EXPECT_EQ(positions.GetEntityNumbers(), 0);
}

TEST_F(ComponentChunkTest, TestCountAndFindSkipRetiredViews) {
    std::vector<Entity*> e;
    for (int i = 0; i < 4; ++i) {
        e.push_back(Spawn<Position>());
        e.back()->GetComponent<Position>()->x = static_cast<float>(i);
        positions.AddEntity(e.back());
    }
    // e[0] has x = 0. With it retired, the live values are 1, 2 and 3, and the expectations below
    // differ if a retired view is still counted.
    positions.RemoveEntity(e[0]);
    auto x = [](PositionGroup& view) { return view.data1->x; };

    EXPECT_EQ(positions.GetFirstEntity(), e[1]);
    // Count adds up what the callable returns, here 1 + 2 + 3 = 6. It counts matching views only
    // if the callable returns 0 or 1.
    EXPECT_EQ(positions.Count<PositionGroup>([&](PositionGroup& v) { return int(x(v)); }), 6);
    EXPECT_TRUE(positions.Check<PositionGroup>([&](PositionGroup& v) { return x(v) > 0; }));
    int checked = 0;
    // x = 1 passes and x = 2 fails, so the view with x = 3 is not asked.
    EXPECT_FALSE(positions.Check<PositionGroup>([&](PositionGroup& v) {
        ++checked;
        return x(v) < 2;
    }));
    EXPECT_EQ(checked, 2);  // stops at the first failing view
    auto atLeast = [&](PositionGroup& v, int value) { return x(v) >= static_cast<float>(value); };
    // The value is handed to the predicate as its second argument, and the first match in index
    // order wins. For 0 that would be e[0] if it were still active.
    EXPECT_EQ(positions.GetEntityToValue<PositionGroup>(atLeast, 0), e[1]);
    EXPECT_EQ(positions.GetEntityToValue<PositionGroup>(atLeast, 3), e[3]);
    EXPECT_EQ(positions.GetEntityToValue<PositionGroup>(atLeast, 4), nullptr);

    float total = 0.0f;
    // Arguments after the callable are passed on to every call: (1 + 2 + 3) * 0.5 = 3.
    positions.Iterate<PositionGroup>([&](PositionGroup& v, float dt) { total += x(v) * dt; }, 0.5f);
    EXPECT_FLOAT_EQ(total, 3.0f);
}

TEST_F(ComponentChunkTest, TheClosestOfEqualDistancesIsTheLowestIndex) {
    // At distance 0.5 this one would win if retired views took part in the search.
    Entity* retired = Spawn<Position>(glm::vec3(0.0f, 0.0f, 0.5f));
    Entity* far = Spawn<Position>(glm::vec3(3.0f, 0.0f, 0.0f));
    Entity* left = Spawn<Position>(glm::vec3(-1.0f, 0.0f, 0.0f));
    Entity* right = Spawn<Position>(glm::vec3(1.0f, 0.0f, 0.0f));
    for (Entity* x : {retired, far, left, right}) positions.AddEntity(x);
    positions.RemoveEntity(retired);
    // left and right are both at distance 1. left has index 2 and right index 3, so a later view
    // must be strictly closer to replace the one found.
    EXPECT_EQ(positions.GetClosestEntityToPoint(glm::vec3(0.0f)), left);

    // Swap their places in the chunk: now `right` has the lower index.
    positions.RemoveEntity(right);
    positions.RemoveEntity(left);
    // Index 2 was freed last, so right takes it and left takes 3.
    positions.AddEntity(right);
    positions.AddEntity(left);
    EXPECT_LT(right->groupIds[0], left->groupIds[0]);
    EXPECT_EQ(positions.GetClosestEntityToPoint(glm::vec3(0.0f)), right);
}

TEST_F(ComponentChunkTest, CloseToPointIncludesTheBorder) {
    Entity* inside = Spawn<Position>(glm::vec3(0.0f, 1.0f, 0.0f));
    Entity* border = Spawn<Position>(glm::vec3(0.0f, 0.0f, 2.0f));
    // Its distance is the square root of 4.25, about 2.06, just outside the radius of 2.
    Entity* outside = Spawn<Position>(glm::vec3(2.0f, 0.5f, 0.0f));
    Entity* retired = Spawn<Position>(glm::vec3(0.0f));
    for (Entity* x : {border, outside, inside, retired}) positions.AddEntity(x);
    positions.RemoveEntity(retired);
    // The result follows index order, not distance: border at 2.0 comes before inside at 1.0.
    EXPECT_EQ(positions.GetEntityCloseToPoint(glm::vec3(0.0f), 2.0f),
              (std::vector<Entity*>{border, inside}));
}

TEST_F(ComponentChunkTest, AVisitAsAnotherGroupTypeIsRefused) {
    positions.AddEntity(Spawn<Position>());
    EXPECT_THROW(positions.Iterate<MoverGroup>([](MoverGroup&) {}), std::logic_error);
    // A chunk needs a group object to be built, so a null one is refused in the constructor.
    EXPECT_THROW(ComponentChunk(std::unique_ptr<PositionGroup>(), 0), std::invalid_argument);
}

TEST_F(ComponentChunkTest, OnDestroyDropsEveryView) {
    positions.AddEntity(Spawn<Position>());
    positions.AddEntity(Spawn<Position>());
    // Leaves one retired and one active view, so OnDestroy has to drop both kinds.
    positions.RemoveEntity(positions.groups[0]->entity);
    positions.OnDestroy();
    EXPECT_TRUE(positions.groups.empty());
    EXPECT_EQ(positions.GetEntityNumbers(), 0);
    EXPECT_TRUE(Visited(positions).empty());
}

}  // namespace
