/*
 * Wires the systems at construction, sorting them by dynamic_cast into lists of plain interface
 * pointers that drive each frame. Ownership sits in the systems list alone, so a system has to
 * leave the phase lists before it is destroyed. Destructor comes last, because it drops the
 * objects the systems share.
 */
#include "framework/MasterSystem.h"

#include <algorithm>
#include <utility>

namespace Corvel {

namespace {

// Compares interface pointers, whose address can differ from the AGameSystem pointer of the same
// object, so callers cast first. Without a match the list stays as it is.
template <class T>
void EraseFirst(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

MasterSystem::MasterSystem(::GameStat* stat, std::vector<std::unique_ptr<AGameSystem>> list)
    : gameEvent(std::make_unique<GameEvent>()),
      gameFunction(std::make_unique<GameFunction>()),
      entityManager(std::make_unique<EntityManager>(gameEvent.get())),
      gameStat(stat),
      systems(std::move(list)) {
    // Drops null entries so later loops can dereference freely: {A, null, B} becomes {A, B} and
    // systemsCount 2.
    systems.erase(std::remove(systems.begin(), systems.end(), nullptr), systems.end());
    systemsCount = static_cast<int>(systems.size());
    for (auto& system : systems) {
        system->masterSystem = this;
        system->gameEvent = gameEvent.get();
        system->gameFunction = gameFunction.get();
        system->entityManager = entityManager.get();
        system->gameStat = gameStat;
        if (auto* s = dynamic_cast<IUpdateSystem*>(system.get())) updateSystems.push_back(s);
        if (auto* s = dynamic_cast<IPreUpdateSystem*>(system.get()))
            longPreUpdateSystems.push_back(s);
        if (auto* s = dynamic_cast<IPostUpdateSystem*>(system.get()))
            longUpdateSystems.push_back(s);
        // Runs after the references are set, since subscribing needs the hub. It must not add or
        // remove systems, as the enclosing loop holds iterators into the list.
        system->SetupEvents();
    }
    UpdateCounts();
}

MasterSystem::~MasterSystem() = default;

void MasterSystem::OnLoaded() {
    // The size is read again each turn, so a system appended by an OnLoaded call is reached too.
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->OnLoaded();
}

void MasterSystem::OnUpdate(float deltaTime) {
    // Indexed walks: a handler that adds or removes a system must not break the loop.
    for (std::size_t i = 0; i < longPreUpdateSystems.size(); ++i) {
        IPreUpdateSystem* system = longPreUpdateSystems[i];
        // The system must come to report itself finished: nothing else ends the loop, and every
        // round gets the same full deltaTime.
        system->StartPreUpdate();
        while (!system->IsFinishedPreUpdate()) system->OnPreUpdate(deltaTime);
    }
    for (std::size_t i = 0; i < updateSystems.size(); ++i) updateSystems[i]->OnUpdate(deltaTime);
    for (std::size_t i = 0; i < longUpdateSystems.size(); ++i) {
        IPostUpdateSystem* system = longUpdateSystems[i];
        system->StarPostUpdate();
        while (!system->IsFinishedPostUpdate()) system->OnPostUpdate(deltaTime);
    }
}

AGameSystem* MasterSystem::AddSystem(std::unique_ptr<AGameSystem> system) {
    if (!system) return nullptr;
    // Taken before the move, which leaves the unique_ptr empty.
    AGameSystem* added = system.get();
    auto* update = dynamic_cast<IUpdateSystem*>(added);
    systems.push_back(std::move(system));
    if (update) updateSystems.push_back(update);
    UpdateCounts();
    return added;
}

std::unique_ptr<AGameSystem> MasterSystem::RemoveSystem(AGameSystem* system) {
    auto it = std::find_if(systems.begin(), systems.end(),
                           [system](const auto& s) { return s.get() == system; });
    if (!system || it == systems.end()) return nullptr;
    // Moved out before the erase, so the object stays alive for the casts below.
    std::unique_ptr<AGameSystem> removed = std::move(*it);
    systems.erase(it);
    // Every phase list lets go of it, so that the caller may destroy it.
    if (auto* s = dynamic_cast<IUpdateSystem*>(system)) EraseFirst(updateSystems, s);
    if (auto* s = dynamic_cast<IPreUpdateSystem*>(system)) EraseFirst(longPreUpdateSystems, s);
    if (auto* s = dynamic_cast<IPostUpdateSystem*>(system)) EraseFirst(longUpdateSystems, s);
    UpdateCounts();
    return removed;
}

void MasterSystem::Destructor() {
    // Every OnDestroy runs while all systems and shared objects still exist, so one system may
    // still reach another.
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->OnDestroy();
    longPreUpdateSystems.clear();
    updateSystems.clear();
    longUpdateSystems.clear();
    systems.clear();
    UpdateCounts();
    // Precedes the hub's reset, because the entity manager holds a plain pointer to the hub.
    if (entityManager) entityManager->OnDestroy();
    gameFunction.reset();
    gameEvent.reset();
}

// Must follow every change to the lists, as the counts are mere copies of their sizes.
void MasterSystem::UpdateCounts() {
    systemsCount = static_cast<int>(systems.size());
    updateSystemCount = static_cast<int>(updateSystems.size());
    longPreUpdateNumbers = static_cast<int>(longPreUpdateSystems.size());
    longUpdateNumbers = static_cast<int>(longUpdateSystems.size());
}

}  // namespace Corvel
