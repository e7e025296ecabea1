/*
 * Checks JSON values and stores them in fields, and turns checked references into objects, assets
 * and registered types. Each handler tests the shape and range of its value, reports a mismatch at
 * the JSON pointer of that value, and returns so that loading goes on with the next field.
 * References take two steps: CheckReference runs while the JSON is read, and ResolveObject,
 * ResolveAsset, NamedType and OwnedIn run later from the deferred fix. An owned object needs
 * OwnedType first, then LoadOwned on the object created from that type. Apart from the constructor
 * and CheckUnknown, the functions are static and get content, value and pointer as arguments.
 */
#include "platform/reflection/FieldLoader.h"

#include <algorithm>

#include "platform/content/ContentLoader.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/Layers.h"
#include "platform/scene/OwnedObjects.h"

// The content loader and the JSON object are kept by reference, so both must outlive the loader;
// the pointer is the loader's own copy.
FieldLoader::FieldLoader(ContentLoader& content, const Json& object, std::string pointer)
    : content(content), object(object), pointer(std::move(pointer)) {}

// Must run after the record's Fields have been visited: operator() fills known, and a member
// nobody has asked for yet would count as unknown. The value must be a JSON object, because key()
// throws on other kinds; On(Record) and LoadOwned get there only after that check.
void FieldLoader::CheckUnknown(std::initializer_list<std::string_view> allowed) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& name = it.key();
        if (std::find(known.begin(), known.end(), name) != known.end()) continue;
        if (std::find(allowed.begin(), allowed.end(), name) != allowed.end()) continue;
        content.Problem(JsonPointer::Member(pointer, name), "unknown field \"" + name + "\"");
    }
}

void FieldLoader::Problem(ContentLoader& content, const std::string& pointer, std::string message) {
    content.Problem(pointer, std::move(message));
}

void FieldLoader::Defer(ContentLoader& content, std::function<void()> fix) {
    content.Defer(std::move(fix));
}

std::string FieldLoader::NameOf(const std::type_info& type) {
    return TypeRegistry::NameOf(std::type_index(type));
}

// Reads an integer between min and max into out, which stays untouched on failure. The JSON
// library keeps a parsed non-negative integer as unsigned and a negative one as signed, hence the
// two branches. A number written with a fraction, such as 3.0, is a float to the library and is
// refused.
bool FieldLoader::ReadSigned(ContentLoader& content, const Json& value, const std::string& pointer,
                             std::int64_t min, std::int64_t max, std::int64_t& out) {
    if (value.is_number_unsigned()) {
        std::uint64_t n = value.get<std::uint64_t>();
        // Compared while still unsigned: 18446744073709551615 converted to int64 first would
        // become -1 and pass the range check. The cast of max relies on max not being negative.
        if (n > static_cast<std::uint64_t>(max)) {
            Problem(content, pointer, "integer out of range");
            return false;
        }
        out = static_cast<std::int64_t>(n);
        return true;
    }
    if (value.is_number_integer()) {
        std::int64_t n = value.get<std::int64_t>();
        if (n < min || n > max) {
            Problem(content, pointer, "integer out of range");
            return false;
        }
        out = n;
        return true;
    }
    Problem(content, pointer, "expected an integer");
    return false;
}

// The counterpart of ReadSigned for unsigned targets; it needs no min because zero is the lowest
// value the type can hold.
bool FieldLoader::ReadUnsigned(ContentLoader& content, const Json& value,
                               const std::string& pointer, std::uint64_t max, std::uint64_t& out) {
    if (value.is_number_unsigned()) {
        std::uint64_t n = value.get<std::uint64_t>();
        if (n > max) {
            Problem(content, pointer, "integer out of range");
            return false;
        }
        out = n;
        return true;
    }
    if (value.is_number_integer()) {  // a negative one: unsigned values hold none
        Problem(content, pointer, "integer out of range");
        return false;
    }
    Problem(content, pointer, "expected an integer");
    return false;
}

// Fills count floats or none: shape and range are checked for the whole array before the first
// write, so a bad third number does not leave two new ones behind. The caller provides room for
// count floats.
bool FieldLoader::ReadFloats(ContentLoader& content, const Json& value, const std::string& pointer,
                             float* out, int count) {
    bool ok = value.is_array() && value.size() == static_cast<std::size_t>(count);
    // Stops at the first element that is no number. With the size already wrong, the loop does not
    // run at all.
    for (std::size_t i = 0; ok && i < value.size(); ++i) ok = value[i].is_number();
    if (!ok) {
        Problem(content, pointer, "expected an array of " + std::to_string(count) + " numbers");
        return false;
    }
    // The comparison is made in double, before narrowing: 1e39 is a valid double but lies above
    // the float maximum of about 3.4e38. The problem points at the element, while a wrong shape
    // points at the whole array.
    for (std::size_t i = 0; i < value.size(); ++i)
        if (std::abs(value[i].get<double>()) > std::numeric_limits<float>::max()) {
            Problem(content, JsonPointer::Index(pointer, i),
                    "number " + value[i].dump() + " is out of range");
            return false;
        }
    for (int i = 0; i < count; ++i) out[i] = static_cast<float>(value[i].get<double>());
    return true;
}

void FieldLoader::On(FieldKind::Bool, bool& field, ContentLoader& content, const Json& value,
                     const std::string& pointer) {
    if (value.is_boolean())
        field = value.get<bool>();
    else
        Problem(content, pointer, "expected true or false");
}

void FieldLoader::On(FieldKind::String, std::string& field, ContentLoader& content,
                     const Json& value, const std::string& pointer) {
    if (value.is_string())
        field = value.get<std::string>();
    else
        Problem(content, pointer, "expected a string");
}

// Takes three angles in x, y, z order, the layout FieldDumper writes from Quaternion::ToEuler. The
// quaternion is replaced only when all three were read.
void FieldLoader::On(FieldKind::Rotation, glm::quat& field, ContentLoader& content,
                     const Json& value, const std::string& pointer) {
    float e[3];
    if (ReadFloats(content, value, pointer, e, 3)) field = Quaternion::Euler(e[0], e[1], e[2]);
}

// Accepts an integer holding the bits or a list of layer names. The list is built in a separate
// mask, so the field gets either the complete list or keeps its old value.
void FieldLoader::On(FieldKind::Mask, LayerMask& field, ContentLoader& content, const Json& value,
                     const std::string& pointer) {
    if (value.is_number_integer()) {
        // 64 bits cover both spellings of a 32-bit mask, from -2147483648 to 4294967295. For
        // example 4294967295 becomes 0xFFFFFFFF as uint32 and then -1 as int, the same value that
        // -1 gives.
        std::int64_t n;
        // Every bit pattern is a mask: "everything" is written -1 or 4294967295.
        if (ReadSigned(content, value, pointer, std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::uint32_t>::max(), n))
            field.value = static_cast<int>(static_cast<std::uint32_t>(n));
        return;
    }
    if (!value.is_array()) {
        Problem(content, pointer, "expected a layer mask (a list of layer names or an integer)");
        return;
    }
    LayerMask mask;
    bool ok = true;
    // Goes on after a bad entry, so one load reports each wrong name in the list at its own index.
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = JsonPointer::Index(pointer, i);
        if (!value[i].is_string()) {
            Problem(content, at, "expected a layer name");
            ok = false;
            continue;
        }
        int layer = Layers::NameToLayer(value[i].get<std::string>());
        if (layer < 0) {
            Problem(content, at, "unknown layer \"" + value[i].get<std::string>() + "\"");
            ok = false;
            continue;
        }
        mask.Add(layer);
    }
    if (ok) field = mask;
}

// The list from the JSON replaces the default list. An element that is no boolean is reported and
// stored as false, which keeps the later ones in place: [true, 3, true] gives true, false, true
// and a problem at index 1.
void FieldLoader::On(FieldKind::BoolList, std::vector<bool>& field, ContentLoader& content,
                     const Json& value, const std::string& pointer) {
    if (!value.is_array()) {
        Problem(content, pointer, "expected an array");
        return;
    }
    field.clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
        // An element of std::vector<bool> is a proxy and cannot bind to the bool& that Read needs,
        // so the value goes through a local.
        bool b = false;
        Read(content, value[i], JsonPointer::Index(pointer, i), b);
        field.push_back(b);
    }
}

bool FieldLoader::IsObject(ContentLoader& content, const Json& value, const std::string& pointer) {
    if (value.is_object()) return true;
    Problem(content, pointer, "expected an object");
    return false;
}

// Checks only what can be known before the objects exist: one reference form, permitted members,
// string values. The resolving functions rely on it when they call get<std::string>() without a
// test of their own.
bool FieldLoader::CheckReference(ContentLoader& content, const Json& reference,
                                 const std::string& pointer, RefKind kind) {
    const char* usage = kind == RefKind::Asset
                            ? "expected {\"asset\": path} or null"
                            : "expected {\"template\": path}, {\"ref\": path} or null";
    if (!reference.is_object()) {
        Problem(content, pointer, usage);
        return false;
    }
    // Exactly one form must be present. An empty object counts 0 and one with both "ref" and
    // "template" counts 2; both are refused.
    const int forms = static_cast<int>(reference.contains("asset")) +
                      static_cast<int>(reference.contains("template")) +
                      static_cast<int>(reference.contains("ref"));
    if (forms != 1) {
        Problem(content, pointer, usage);
        return false;
    }
    bool ok = true;
    for (auto it = reference.begin(); it != reference.end(); ++it) {
        const std::string& name = it.key();
        const std::string at = JsonPointer::Member(pointer, name);
        // The three forms pass for any kind of field, so an "asset" in an object field gets
        // through here and is reported by ResolveObject, which can name the wanted type.
        // "behaviour" and "component" pass only where Resolve reads them.
        const bool allowed =
            name == "asset" || name == "template" || name == "ref" ||
            (name == "behaviour" && (kind == RefKind::Behaviour || kind == RefKind::Owned)) ||
            (name == "component" && kind == RefKind::Owned);
        if (!allowed) {
            Problem(content, at, "unknown field \"" + name + "\"");
            ok = false;
        } else if (!it->is_string()) {
            Problem(content, at, "expected a string");
            ok = false;
        }
    }
    return ok;
}

// Expects a reference that passed CheckReference, so at most one branch applies. A null result has
// already been reported, and callers return without a second message.
SceneObject* FieldLoader::ResolveObject(ContentLoader& content, const Json& reference,
                                        const std::string& pointer, const std::string& wanted) {
    if (auto t = reference.find("template"); t != reference.end()) {
        std::string error;
        SceneObject* root = content.FindTemplate(t->get<std::string>(), error);
        if (!root) Problem(content, pointer, error);
        return root;
    }
    if (auto r = reference.find("ref"); r != reference.end()) {
        const std::string path = r->get<std::string>();
        SceneObject* target = content.FindLocal(path);
        if (!target) Problem(content, pointer, "no object \"" + path + "\"");
        return target;
    }
    Problem(content, pointer, "an asset reference cannot fill a " + wanted + " field");
    return nullptr;
}

// Returns the asset without regard to its concrete type; Resolve does the cast, since only it
// knows the type of the field.
DataAsset* FieldLoader::ResolveAsset(ContentLoader& content, const Json& reference,
                                     const std::string& pointer, const std::string& wanted) {
    auto a = reference.find("asset");
    if (a == reference.end()) {
        Problem(content, pointer, "an object reference cannot fill a " + wanted + " field");
        return nullptr;
    }
    std::string error;
    DataAsset* asset = content.FindAsset(a->get<std::string>(), error);
    if (!asset) Problem(content, pointer, error);
    return asset;
}

// Separates "not named" from "named but unknown": the first returns true with a null type, which
// callers take as no restriction, the second reports and returns false.
bool FieldLoader::NamedType(ContentLoader& content, const Json& reference,
                            const std::string& pointer, const char* member,
                            const RegisteredType*& type) {
    type = nullptr;
    auto it = reference.find(member);
    if (it == reference.end()) return true;
    const std::string name = it->get<std::string>();
    type = TypeRegistry::Find(name);
    if (!type) {
        Problem(content, JsonPointer::Member(pointer, member), "unknown type \"" + name + "\"");
        return false;
    }
    return true;
}

// Builds the subject of a "has no" message: {"ref": "Door"} gives "Door" in quotes, and a template
// gets the word template in front. An asset reference does not get this far, because ResolveObject
// returns null for it.
std::string FieldLoader::Describe(const Json& reference) {
    if (auto t = reference.find("template"); t != reference.end())
        return "template \"" + t->get<std::string>() + "\"";
    if (auto r = reference.find("ref"); r != reference.end())
        return "\"" + r->get<std::string>() + "\"";
    return "the reference";
}

const RegisteredType* FieldLoader::TypeOf(const Behaviour& behaviour) {
    return TypeRegistry::Of(behaviour);
}

// The pointers stay owned by the behaviours; the list only lends them to the caller.
std::vector<std::pair<void*, const RegisteredType*>> FieldLoader::OwnedIn(
    SceneObject& object, const RegisteredType* behaviour) {
    std::vector<std::pair<void*, const RegisteredType*>> out;
    for (auto& b : object.Behaviours()) {
        // Registered types are compared by address, so this matches the named type itself and not
        // types derived from it.
        if (behaviour && TypeRegistry::Of(*b) != behaviour) continue;
        for (auto& owned : OwnedObjects::Of(*b)) out.emplace_back(owned.object, owned.type);
    }
    return out;
}

// Looks up the type before anything is created. Null is handled by the caller, which is why the
// message offers it although this check would refuse it.
const RegisteredType* FieldLoader::OwnedType(ContentLoader& content, const Json& value,
                                             const std::string& pointer) {
    if (!value.is_object()) {
        Problem(content, pointer, "expected an object with \"type\", or null");
        return nullptr;
    }
    auto it = value.find("type");
    if (it == value.end()) {
        Problem(content, pointer, "missing \"type\"");
        return nullptr;
    }
    const std::string at = JsonPointer::Member(pointer, "type");
    if (!it->is_string()) {
        Problem(content, at, "expected a string");
        return nullptr;
    }
    const RegisteredType* type = TypeRegistry::Find(it->get<std::string>());
    if (!type) Problem(content, at, "unknown type \"" + it->get<std::string>() + "\"");
    return type;
}

// The value must be the object OwnedType accepted, and object must be an instance of type, because
// the pointer carries no type to check against.
void FieldLoader::LoadOwned(ContentLoader& content, const Json& value, const std::string& pointer,
                            const RegisteredType& type, void* object) {
    FieldLoader nested(content, value, pointer);
    type.Load(object, nested);
    // "type" belongs to the loader and not to the fields, so it is let through here; other members
    // no field asked for are reported.
    nested.CheckUnknown({"type"});
}
