#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"
#include "platform/core/Vector3.h"
#include "platform/level/SceneValue.h"

namespace scenefields {
// A list field's element type; the member's own type otherwise.
template <class M>
struct ElementOf {
    using type = M;
};
template <class M>
struct ElementOf<std::vector<M>> {
    using type = M;
};
template <class M>
using Element = typename ElementOf<M>::type;

template <class X>
struct RefTarget {
    using type = void;
};
template <class X>
struct RefTarget<Ref<X>> {
    using type = X;
};

// A value the level may leave out (std::optional<X>): the field's type is X's.
template <class M>
struct Optional {
    using type = M;
    static constexpr bool optional = false;
};
template <class X>
struct Optional<std::optional<X>> {
    using type = X;
    static constexpr bool optional = true;
};

}  // namespace scenefields

// Which component classes a level file may place, and the fields of each that a level sets. A class is
// registered once with its fields bound to its members, and the level reader, checker and builder all go
// through it:
//
//   registry.Register<LightFlicker>("LightFlicker")
//       .Field("amount", &LightFlicker::amount)
//       .Field("scaleObject", &LightFlicker::scaleObject);
//   registry.Register<AnalyticsTrigger>("AnalyticsTrigger")
//       .Field("type", &AnalyticsTrigger::type, {{"EXIT_ROOM", Type::EXIT_ROOM}, {"ENTER_BUNKER", ...}});
//   registry.Register<ManivelaBalconyBehaviour>("ManivelaBalconyBehaviour")
//       .Field("positions", &ManivelaBalconyBehaviour::positions)
//       .Rule("five positions", [](const ManivelaBalconyBehaviour& m) { return m.positions.size() == 5; });
//
// A member's type gives the field's: bool, int, float, std::string, an enumeration (with its names),
// Vector3, Color, AnimationCurve (also std::optional of one, left empty unless the level gives it),
// Ref<GameObject>, Ref<T> of a component class T, or a std::vector of one of these.
// Register every class before the first level is read, and keep the registry while levels read with it
// exist: their descriptions keep pointers to its entries.
class ComponentRegistry {
public:
    enum class FieldType { Bool, Int, Float, String, Enum, Vector3, Colour, Curve, ObjectRef, ComponentRef };

    struct Field {
        std::string name;
        FieldType type = FieldType::Bool;
        bool list = false;
        // Enumerations: each value's name, in declaration order.
        std::vector<std::pair<std::string, int>> enumNames;
        // Numbers: the least value a level may give (each entry of a list), and whether it may be that value
        // itself or must lie above it; none: any number.
        std::optional<double> lowest;
        bool lowestAllowed = true;
        // Component references: the class the named object must carry, for messages.
        std::string targetClass;
        // Writes a value of `type` (a list for list fields); references are not written by it.
        std::function<void(Component&, const SceneValue&)> assign;
        // References: writes the objects the paths named (null for an empty entry), one per entry of a
        // list. Returns false, with `why`, when one of them lacks the component the field needs.
        std::function<bool(Component&, const std::vector<GameObject*>&, std::string& why)> link;

        bool reference() const { return type == FieldType::ObjectRef || type == FieldType::ComponentRef; }
        // "float", "list of references to a Light", ... for messages.
        std::string Describe() const;
        // A number within the field's bounds.
        bool InBounds(double value) const;
        // The value whose name is `name`; false when there is none.
        bool EnumValue(std::string_view valueName, int& out) const;
    };

    struct Class {
        std::string name;
        std::function<Component*(GameObject&)> add;
        // The component is of exactly this class.
        std::function<bool(const Component&)> owns;
        std::vector<Field> fields;
        // The registered classes whose fields it took over (Extends), nearest first, and theirs.
        std::vector<std::string> bases;
        // What a level must give the class for the game to run as written: each rule with its test, run on
        // every placed component once its fields and references are written.
        std::vector<std::pair<std::string, std::function<bool(const Component&)>>> rules;

        const Field* FieldNamed(std::string_view fieldName) const;
        // This class is `name` or took over its fields.
        bool Is(std::string_view name) const;
    };

    // Binds the fields of one class, as Register returns it.
    template <class C>
    class Binder {
    public:
        explicit Binder(Class& c) : class_(c) {}

        template <class M, class B>
        Binder& Field(std::string name, M B::*member) {
            static_assert(std::is_base_of_v<B, C>);
            static_assert(!std::is_enum_v<scenefields::Element<M>>, "an enumeration needs its names");
            class_.fields.push_back(Make<M, B>(std::move(name), member, {}));
            return *this;
        }
        template <class M, class B, class E = scenefields::Element<M>>
        Binder& Field(std::string name, M B::*member, std::initializer_list<std::pair<const char*, E>> names) {
            static_assert(std::is_base_of_v<B, C>);
            static_assert(std::is_enum_v<E>);
            std::vector<std::pair<std::string, int>> table;
            for (const auto& [n, v] : names) table.emplace_back(n, static_cast<int>(v));
            class_.fields.push_back(Make<M, B>(std::move(name), member, std::move(table)));
            return *this;
        }
        // A value the class takes through an operation rather than a member (a size it keeps private, say):
        // the level's value, of type V as for Field, is handed to `set` once read.
        template <class V>
        Binder& Setter(std::string name, std::function<void(C&, const V&)> set) {
            using E = scenefields::Element<V>;
            static_assert(std::is_void_v<typename scenefields::RefTarget<E>::type>, "a reference needs a member");
            ComponentRegistry::Field f;
            f.name = std::move(name);
            f.list = !std::is_same_v<E, V>;
            f.type = ValueType<E>();
            f.assign = [set = std::move(set)](Component& c, const SceneValue& v) {
                V value{};
                Read(value, v);
                set(static_cast<C&>(c), value);
            };
            class_.fields.push_back(std::move(f));
            return *this;
        }
        // The last field bound takes numbers of `least` or more (AtLeast) or above it (Above) only: a level
        // giving another is refused as it is read, the object and the field named.
        Binder& AtLeast(double least) { return Bound(least, true); }
        Binder& Above(double least) { return Bound(least, false); }
        // A level whose component of this class breaks the rule is refused, the rule named in the message.
        Binder& Rule(std::string rule, std::function<bool(const C&)> holds) {
            class_.rules.emplace_back(std::move(rule), [holds = std::move(holds)](const Component& c) {
                return holds(static_cast<const C&>(c));
            });
            return *this;
        }
        // Takes over the fields of an already registered base class.
        Binder& Extends(const ComponentRegistry& registry, std::string_view base) {
            if (const Class* b = registry.Find(base)) {
                class_.fields.insert(class_.fields.begin(), b->fields.begin(), b->fields.end());
                class_.bases.push_back(b->name);
                class_.bases.insert(class_.bases.end(), b->bases.begin(), b->bases.end());
            }
            return *this;
        }

    private:
        Binder& Bound(double least, bool allowed) {
            ComponentRegistry::Field& f = class_.fields.back();
            f.lowest = least;
            f.lowestAllowed = allowed;
            return *this;
        }

        template <class E>
        static void Store(E& out, const SceneValue& v) {
            using X = typename scenefields::Optional<E>::type;
            if constexpr (std::is_enum_v<X>)
                out = static_cast<X>(std::get<int>(v.value));
            else
                out = std::get<X>(v.value);
        }

        template <class M, class B>
        static ComponentRegistry::Field Make(std::string name, M B::*member, std::vector<std::pair<std::string, int>> names) {
            using E = scenefields::Element<M>;
            constexpr bool isList = !std::is_same_v<E, M>;
            ComponentRegistry::Field f;
            f.name = std::move(name);
            f.list = isList;
            f.enumNames = std::move(names);
            using T = typename scenefields::RefTarget<E>::type;
            if constexpr (!std::is_void_v<T>) {
                static_assert(std::is_base_of_v<Object, T>, "a reference names a scene object or a component");
                if constexpr (std::is_same_v<T, GameObject>) {
                    f.type = FieldType::ObjectRef;
                } else {
                    f.type = FieldType::ComponentRef;
                    f.targetClass = TypeName::Of<T>();
                }
                f.link = [member, target = f.targetClass](Component& c, const std::vector<GameObject*>& objects,
                                                         std::string& why) {
                    std::vector<E> made;
                    for (GameObject* go : objects) {
                        T* t = nullptr;
                        if constexpr (std::is_same_v<T, GameObject>)
                            t = go;
                        else if (go && !(t = go->GetComponent<T>())) {
                            why = "\"" + go->name + "\" has no " + target;
                            return false;
                        }
                        made.emplace_back(t);
                    }
                    M& out = static_cast<B&>(c).*member;
                    if constexpr (isList)
                        out = std::move(made);
                    else
                        out = made.empty() ? E() : made.front();
                    return true;
                };
            } else {
                f.type = ValueType<E>();
                f.assign = [member](Component& c, const SceneValue& v) { Read(static_cast<B&>(c).*member, v); };
            }
            return f;
        }

        template <class V>
        static constexpr FieldType ValueType() {
            using E = typename scenefields::Optional<V>::type;
            if constexpr (std::is_enum_v<E>)
                return FieldType::Enum;
            else if constexpr (std::is_same_v<E, bool>)
                return FieldType::Bool;
            else if constexpr (std::is_same_v<E, int>)
                return FieldType::Int;
            else if constexpr (std::is_same_v<E, float>)
                return FieldType::Float;
            else if constexpr (std::is_same_v<E, std::string>)
                return FieldType::String;
            else if constexpr (std::is_same_v<E, Vector3>)
                return FieldType::Vector3;
            else if constexpr (std::is_same_v<E, Color>)
                return FieldType::Colour;
            else if constexpr (std::is_same_v<E, AnimationCurve>)
                return FieldType::Curve;
            else
                static_assert(std::is_same_v<E, bool>, "a level cannot set a field of this type");
        }

        // A value of a field's type, a list for a list field.
        template <class M>
        static void Read(M& out, const SceneValue& v) {
            using E = scenefields::Element<M>;
            if constexpr (!std::is_same_v<E, M>) {
                const auto& items = std::get<SceneValue::List>(v.value);
                out.clear();
                for (const SceneValue& item : items) {
                    E e{};
                    Store(e, item);
                    out.push_back(e);
                }
            } else {
                Store(out, v);
            }
        }

        Class& class_;
    };

    // Makes `name` a class a level may place; a second registration of a name replaces the first.
    template <class C>
    Binder<C> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, C>);
        Class& c = classes_[name];
        c = Class{};
        c.name = std::move(name);
        c.add = [](GameObject& go) -> Component* { return go.AddComponent<C>(); };
        c.owns = [](const Component& x) { return typeid(x) == typeid(C); };
        return Binder<C>(c);
    }

    // The class of that name, or null.
    const Class* Find(std::string_view name) const;
    // Every registered name, in order.
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Class, std::less<>> classes_;
};
