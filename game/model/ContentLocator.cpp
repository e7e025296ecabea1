// ContentLocator: the walk that pairs a file's JSON with the objects built from it.
#include "game/model/ContentLocator.h"

#include "framework/EntityComponent.h"
#include "platform/content/JsonPointer.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

// Records where the scene objects, behaviours and components of a built tree stand in their JSON,
// so that Where can turn an object's address back into a file and pointer. Both Add methods append
// the source first and pass its index to Walk, which descends the JSON and the tree together and
// fills places. Those indices stay right because sources only grows. The keys are bare addresses,
// so Where is meaningful only while the walked objects are alive.
void ContentLocator::AddTemplate(const ContentSource& source, SceneObject& root) {
    sources.push_back(&source);
    Walk(source.document, "", root, sources.size() - 1);
}

void ContentLocator::AddScene(const ContentSource& source, const std::vector<SceneObject*>& roots) {
    sources.push_back(&source);
    const std::size_t index = sources.size() - 1;
    auto objects = source.document.find("objects");
    // The source is already registered by now, so even a scene without an "objects" array becomes
    // the file Where falls back to for unknown objects.
    if (objects == source.document.end() || !objects->is_array()) return;
    // The loader makes one root per entry that is an object, in order.
    std::size_t built = 0;
    for (std::size_t i = 0; i < objects->size() && built < roots.size(); ++i) {
        // Skipped entries advance i but not built: for [object, 5, object] the second root is
        // paired with /objects/2.
        if (!(*objects)[i].is_object()) continue;
        Walk((*objects)[i], JsonPointer::Index("/objects", i), *roots[built++], index);
    }
}

ContentSource::Location ContentLocator::Where(const void* object, std::string_view member) const {
    auto it = places.find(object);
    if (it == places.end()) {
        if (sources.empty()) return {};
        return sources.back()->Locate("");
    }
    // The suffix is joined as it is, so it must bring its own slash: "/objects/0" with "/ID" gives
    // "/objects/0/ID".
    return sources[it->second.source]->Locate(it->second.pointer + std::string(member));
}

// Has to agree with the loader on which entries became behaviours. One wrong answer would pair
// each later behaviour of the list with the wrong entry.
bool ContentLocator::BuiltBehaviour(const Json& entry) {
    if (!entry.is_object()) return false;
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) return false;
    const RegisteredType* registered = TypeRegistry::Find(type->get<std::string>());
    return registered && registered->IsBehaviour();
}

void ContentLocator::Walk(const Json& node, const std::string& pointer, SceneObject& object,
                          std::size_t source) {
    places[&object] = {source, pointer};
    if (auto list = node.find("behaviours"); list != node.end() && list->is_array()) {
        const auto& behaviours = object.Behaviours();
        std::size_t built = 0;
        for (std::size_t i = 0; i < list->size() && built < behaviours.size(); ++i) {
            const Json& entry = (*list)[i];
            if (!BuiltBehaviour(entry)) continue;
            Behaviour* behaviour = behaviours[built++].get();
            const std::string at =
                JsonPointer::Index(JsonPointer::Member(pointer, "behaviours"), i);
            places[behaviour] = {source, at};
            auto* entity = dynamic_cast<Corvel::EntityComponent*>(behaviour);
            auto components = entry.find("components");
            if (!entity || components == entry.end() || !components->is_array()) continue;
            // The component list is sized from the array, so indices match.
            const std::size_t count = std::min(components->size(), entity->components.size());
            // An empty slot gets no place but still uses up its index, so the components after it
            // keep their own pointers.
            for (std::size_t j = 0; j < count; ++j)
                if (entity->components[j])
                    places[entity->components[j].get()] = {
                        source, JsonPointer::Index(JsonPointer::Member(at, "components"), j)};
        }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        const auto& built = object.transform().children();
        std::size_t next = 0;
        for (std::size_t i = 0; i < children->size() && next < built.size(); ++i) {
            if (!(*children)[i].is_object()) continue;
            Walk((*children)[i], JsonPointer::Index(JsonPointer::Member(pointer, "children"), i),
                 *built[next++]->sceneObject(), source);
        }
    }
}
