// Scene: object ownership and the three behaviour phases of a frame. The lists behind
// the phases are walked by index with their length taken when the phase begins, so
// behaviours and routines added by a callback wait for the next frame and nothing is
// advanced twice.
#include "platform/scene/Scene.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

Scene::Scene(std::string name, Engine* engine) : name(std::move(name)), owningEngine(engine) {
    objects.reserve(256);
    pendingStart.reserve(64);
    started.reserve(256);
    routines.reserve(32);
}

Scene::~Scene() {
    // From here TrackedList answers with an empty list and MoveKeptObjects refuses this scene.
    destroying = true;
    // Nothing is tracked from here on: the lists would point at what is being destroyed.
    tracked.clear();
    // With no slot marked as built, TrackAdded, TrackActivity and Untrack have nothing to loop
    // over, so calls made during teardown leave the lists alone.
    trackedBuilt.clear();
    trackedVersion.clear();
    // Routine frames may point at behaviours and objects, so they go first; then every
    // behaviour while all objects still stand, then the objects.
    std::vector<RunningRoutine> dyingRoutines = std::move(routines);
    routines.clear();
    // Destroying a routine runs the destructors of its locals; if they come back to the scene,
    // they find its routine list already empty.
    dyingRoutines.clear();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        // Objects go in reverse order of their index, and within one the last behaviour goes
        // first. The object's own list is emptied beforehand, so it never shows a half-destroyed
        // behaviour.
        std::vector<std::unique_ptr<Behaviour>> dying = std::move((*it)->behaviours);
        (*it)->behaviours.clear();
        while (!dying.empty()) dying.pop_back();
    }
    while (!objects.empty()) objects.pop_back();
}

SceneObject* Scene::CreateObject(std::string objectName, Transform* parent) {
    objects.push_back(std::make_unique<SceneObject>(*this, std::move(objectName)));
    SceneObject* created = objects.back().get();
    // The index must equal the position in `objects`: OrderOf sorts by it and MoveKeptObjects uses
    // it to address its table.
    created->indexInScene = static_cast<std::uint32_t>(objects.size() - 1);
    if (parent) created->transform().SetParent(parent, false);
    return created;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects)
        if (!object->transform().parent()) roots.push_back(object.get());
    return roots;
}

// For "/Root/Arm/Hand" the leading slash is dropped, "Root" is matched against root objects and
// "Arm/Hand" goes to that root's Transform::Find.
SceneObject* Scene::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // "Root/" finds nothing, whereas "Root" goes on to the search with an empty rest.
    if (slash != std::string_view::npos && rest.empty()) return nullptr;
    // Roots may share a name: the first one along which the whole path exists wins.
    for (const auto& object : objects) {
        if (object->transform().parent() || object->name != rootName) continue;
        if (Transform* found = object->transform().Find(rest)) return found->sceneObject();
    }
    return nullptr;
}

// Entries that wait are packed to the front and the rest of the old range is erased. With [A, B,
// C], B switched off and C's Start adding D, the list is [B, B, C, D] after the loop; erasing
// positions 1 and 2 leaves [B, D].
void Scene::RunStarts() {
    BeginFrame();
    std::size_t count = pendingStart.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = pendingStart[i];
        // Dropped entries come back when the behaviour is next enabled.
        if (b->started || !b->live) continue;
        if (!b->enabled) {  // switched off by a plain write: wait for it
            pendingStart[kept++] = b;
            continue;
        }
        // Marked and queued before Start runs. Since the engine calls RunUpdates after RunStarts,
        // a behaviour can get its first Update in the frame it started.
        b->started = true;
        started.push_back(b);
        b->Start();
    }
    pendingStart.erase(pendingStart.begin() + static_cast<std::ptrdiff_t>(kept),
                       pendingStart.begin() + static_cast<std::ptrdiff_t>(count));
}

void Scene::RunUpdates() {
    // Behaviours found to have no Update of their own leave the list on the way.
    std::size_t count = started.size();
    // The same packing as in RunStarts. Behaviours that are disabled or not live keep their place
    // and are merely skipped, so they resume in the old order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = started[i];
        if (!b->updates) continue;
        started[kept++] = b;
        if (b->live && b->enabled) {
            b->Update();
            // The flag can turn false during the call itself. Taking `kept` back lets the next
            // entry overwrite this one.
            if (!b->updates) --kept;
        }
    }
    started.erase(started.begin() + static_cast<std::ptrdiff_t>(kept),
                  started.begin() + static_cast<std::ptrdiff_t>(count));
}

// Links a stack-held step into the `executing` chain while the routine runs, because a running
// routine is outside the list and StopRoutines could not reach it otherwise. Steps nest when a
// routine starts another, and Pop unlinks them on exceptions too. A stopped routine reports false
// even if it could go on, so the caller drops it once it has returned control.
bool Scene::Advance(const Behaviour& owner, Routine& routine) {
    ExecutingStep step{&owner, executing};
    executing = &step;
    struct Pop {
        Scene& scene;
        ExecutingStep& step;
        ~Pop() { scene.executing = step.outer; }
    } pop{*this, step};
    bool running = routine.Advance();
    return running && !step.stopped;
}

void Scene::RunRoutines() {
    // A call from inside a routine does nothing, so no routine is advanced by a nested walk.
    if (runningRoutines) return;
    runningRoutines = true;
    // Runs on every way out, exceptions included. Emptied slots are erased only here, because
    // erasing during the walk would shift the indexes.
    struct Done {
        Scene& scene;
        ~Done() {
            scene.runningRoutines = false;
            scene.frameOpen = false;
            scene.DropStoppedRoutines();
        }
    } done{*this};
    std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!routines[i].routine.IsValid()) continue;
        // A routine started earlier in this frame already took its first step in StartRoutine. It
        // sits out this phase once, and the cleared flag lets it run in the next.
        if (std::exchange(routines[i].startedThisFrame, false)) continue;
        // Out of the list while it runs: a routine it starts may grow the list.
        Routine current = std::move(routines[i].routine);
        // Indexes the list afresh because a push during Advance may have moved its storage. A
        // finished or stopped routine is not put back, and its empty slot is dropped at the end.
        if (Advance(*routines[i].owner, current)) routines[i].routine = std::move(current);
    }
}

// Takes the first step at once, and stores the routine only if it is still running. Ignored when
// the owner has no object in this scene, or that object does not wake or is inactive.
void Scene::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine.IsValid() || !owner.owner || owner.owner->scene() != this) return;
    if (!owner.owner->Wakes() || !owner.owner->ActiveInHierarchy()) return;
    // Started inside the routine phase it is past the phase's end anyway.
    bool waits = frameOpen && !runningRoutines;
    if (Advance(owner, routine)) routines.push_back({&owner, std::move(routine), waits});
}

// A routine that is executing is only marked, since its frame is in use; waiting ones are
// destroyed now. Slots stay in place because a walk in RunRoutines may be under way. The size is
// read again on each turn, so a routine of this owner started by a dying local is stopped too.
void Scene::StopRoutines(const Behaviour& owner) {
    for (ExecutingStep* step = executing; step; step = step->outer)
        if (step->owner == &owner) step->stopped = true;
    for (std::size_t i = 0; i < routines.size(); ++i) {
        if (routines[i].owner != &owner || !routines[i].routine.IsValid()) continue;
        // Destroyed outside the list: its locals' destructors may start routines.
        Routine dying = std::move(routines[i].routine);
    }
}

// A routine that is executing has been moved out of its slot and is not counted.
int Scene::RunningRoutineCount() const {
    return static_cast<int>(
        std::count_if(routines.begin(), routines.end(),
                      [](const RunningRoutine& r) { return r.routine.IsValid(); }));
}

void Scene::DropStoppedRoutines() {
    std::erase_if(routines, [](const RunningRoutine& r) { return !r.routine.IsValid(); });
}

// Shared by all scenes and never freed, so it stays usable during static destruction. A slot
// number is an index into it.
std::vector<Scene::TrackedSlot>& Scene::Slots() {
    static auto* slots = new std::vector<TrackedSlot>();
    return *slots;
}

int Scene::NextStateSlot() {
    static int next = 0;
    return next++;
}

int Scene::AddSlot(TrackedSlot slot) {
    Slots().push_back(slot);
    return static_cast<int>(Slots().size() - 1);
}

// Object index in the high 32 bits, behaviour index in the low ones: behaviour 1 of object 2 gives
// 8589934593, after everything on objects 0 and 1.
std::uint64_t Scene::OrderOf(const Behaviour& b) {
    return std::uint64_t{b.owner->indexInScene} << 32 | b.indexInObject;
}

// A list is built by a full scan when first asked for and kept up to date by the Track functions
// afterwards. The reference is good only until a newly added slot makes `tracked` grow, which may
// move the lists.
const std::vector<Behaviour*>& Scene::TrackedList(int slot) const {
    static const std::vector<Behaviour*> none;
    if (destroying) return none;
    const auto s = static_cast<std::size_t>(slot);
    // Slots may be added after this scene last sized its arrays, so they catch up here.
    if (s >= tracked.size()) {
        tracked.resize(Slots().size());
        trackedVersion.resize(Slots().size(), 0);
        trackedBuilt.resize(Slots().size(), false);
    }
    if (!trackedBuilt[s]) {
        trackedBuilt[s] = true;
        const TrackedSlot& info = Slots()[s];
        auto& list = tracked[s];
        // Walking objects and then their behaviours yields OrderOf order, which the binary
        // searches in Insert and Erase depend on.
        for (const auto& object : objects)
            for (const auto& b : object->behaviours)
                if ((!info.activeOnly || b->inHierarchy) && info.is(*b)) list.push_back(b.get());
        ++trackedVersion[s];
    }
    return tracked[s];
}

// 0 means the list has not been built; the build makes it 1 and each real insertion or removal
// adds one.
std::uint64_t Scene::VersionOf(int slot) const {
    const auto s = static_cast<std::size_t>(slot);
    return s < trackedVersion.size() ? trackedVersion[s] : 0;
}

// Lists restricted to active behaviours are left to TrackActivity, and unbuilt ones to their first
// scan.
void Scene::TrackAdded(Behaviour& b) {
    const auto& slots = Slots();
    for (std::size_t s = 0; s < trackedBuilt.size(); ++s)
        if (trackedBuilt[s] && !slots[s].activeOnly && slots[s].is(b)) Insert(s, b);
}

// Reads inHierarchy as it stands, so the flag must be updated before the call.
void Scene::TrackActivity(Behaviour& b) {
    const auto& slots = Slots();
    for (std::size_t s = 0; s < trackedBuilt.size(); ++s) {
        if (!trackedBuilt[s] || !slots[s].activeOnly || !slots[s].is(b)) continue;
        if (b.inHierarchy)
            Insert(s, b);
        else
            Erase(s, b);
    }
}

void Scene::Insert(std::size_t slot, Behaviour& b) {
    auto& list = tracked[slot];
    const std::uint64_t order = OrderOf(b);
    auto at = std::lower_bound(list.begin(), list.end(), order,
                               [](const Behaviour* x, std::uint64_t o) { return OrderOf(*x) < o; });
    // Adding a behaviour twice changes neither the list nor its version.
    if (at != list.end() && *at == &b) return;
    list.insert(at, &b);
    ++trackedVersion[slot];
}

// Searches by the present indexes, so a behaviour must be erased before its object is renumbered;
// otherwise the search can miss it and leave the pointer behind.
void Scene::Erase(std::size_t slot, Behaviour& b) {
    auto& list = tracked[slot];
    const std::uint64_t order = OrderOf(b);
    auto at = std::lower_bound(list.begin(), list.end(), order,
                               [](const Behaviour* x, std::uint64_t o) { return OrderOf(*x) < o; });
    if (at == list.end() || *at != &b) return;
    list.erase(at);
    ++trackedVersion[slot];
}

void Scene::Untrack(Behaviour& b) {
    for (std::size_t s = 0; s < trackedBuilt.size(); ++s)
        if (trackedBuilt[s]) Erase(s, b);
}

// A mark on a child object does not count; only marked roots are carried over.
bool Scene::HasKeptObjects() const {
    return std::any_of(objects.begin(), objects.end(), [](const auto& object) {
        return object->keptAcrossLoads && !object->transform().parent();
    });
}

// Hands whole trees over without destroying or waking anything. Tracked lists, routines and the
// start and update lists must move first, because all of them find their entries by the old
// indexes that the object loop overwrites.
void Scene::MoveKeptObjects(Scene& from, Scene& to) {
    if (&from == &to || from.destroying || to.destroying) return;
    // Every object of a kept root's tree, by its index in `from`.
    std::vector<bool> moving(from.objects.size(), false);
    std::vector<const Transform*> walk;
    for (const auto& object : from.objects)
        if (object->keptAcrossLoads && !object->transform().parent())
            walk.push_back(&object->transform());
    if (walk.empty()) return;
    while (!walk.empty()) {
        const Transform* at = walk.back();
        walk.pop_back();
        // Children come along whether or not they are marked themselves.
        moving[at->sceneObject()->indexInScene] = true;
        for (const Transform* child : at->children()) walk.push_back(child);
    }
    auto moves = [&](const Behaviour* b) { return moving[b->owner->indexInScene]; };

    // Out of `from`'s lists while its indexes still say where each one stood.
    for (std::size_t i = 0; i < from.objects.size(); ++i)
        if (moving[i])
            for (const auto& b : from.objects[i]->behaviours) from.Untrack(*b);
    for (RunningRoutine& r : from.routines)
        if (r.routine.IsValid() && moves(r.owner))
            to.routines.push_back({r.owner, std::move(r.routine), false});
    // Moving a routine out left its slot invalid, which is what this removes.
    from.DropStoppedRoutines();
    // Appends behind the target's own entries and keeps the relative order on both sides.
    auto carry = [&](std::vector<Behaviour*>& source, std::vector<Behaviour*>& target) {
        for (Behaviour* b : source)
            if (moves(b)) target.push_back(b);
        std::erase_if(source, moves);
    };
    carry(from.pendingStart, to.pendingStart);
    carry(from.started, to.started);

    // The objects, in their order; those staying close up, which keeps every list sorted.
    std::vector<std::unique_ptr<SceneObject>> staying;
    staying.reserve(from.objects.size());
    // With five objects in `from`, 1 and 3 moving, and ten in `to`, the movers become 10 and 11
    // and the others 0, 1 and 2.
    for (std::size_t i = 0; i < from.objects.size(); ++i) {
        std::unique_ptr<SceneObject>& object = from.objects[i];
        if (!moving[i]) {
            object->indexInScene = static_cast<std::uint32_t>(staying.size());
            staying.push_back(std::move(object));
            continue;
        }
        object->owningScene = &to;
        object->indexInScene = static_cast<std::uint32_t>(to.objects.size());
        to.objects.push_back(std::move(object));
        for (const auto& b : to.objects.back()->behaviours) {
            // Needs the new index set above, as Insert sorts by it. The two calls serve different
            // slots: TrackAdded the unrestricted ones, TrackActivity those for active behaviours.
            to.TrackAdded(*b);
            if (b->inHierarchy) to.TrackActivity(*b);
        }
    }
    // Until this swap `from.objects` holds only emptied pointers.
    from.objects = std::move(staying);
    ++from.hierarchyVersion;
    ++to.hierarchyVersion;
}
