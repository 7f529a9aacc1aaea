#pragma once
#include <string>
#include <typeinfo>

// The plain name of a class as written in the code ("Scheduler"), without namespaces, for naming
// scene objects after their type.
struct TypeName {
    static std::string Of(const std::type_info& type);
    template <class T>
    static std::string Of() {
        return Of(typeid(T));
    }
};
