#pragma once
#include <cstddef>

#include "platform/core/Ref.h"
#include "platform/core/StaticState.h"

// Where a manager keeps its one live instance: `static inline InstanceSlot<T> instance;`. It reads
// like the raw pointer it replaces (`instance = this;`, `if (instance)`, `instance->x`,
// `T* p = instance;`, `Ref<T> r = instance;`), but it holds a Ref, so it reads as absent once the
// object is destroyed, and every test (and every fresh run) starts with it empty.
template <class T>
class InstanceSlot {
public:
    InstanceSlot() {
        StaticState::Register([this] { ref_.reset(); });
    }
    InstanceSlot(const InstanceSlot&) = delete;
    InstanceSlot& operator=(const InstanceSlot&) = delete;

    InstanceSlot& operator=(T* p) {
        ref_ = Ref<T>(p);
        return *this;
    }
    InstanceSlot& operator=(std::nullptr_t) {
        ref_.reset();
        return *this;
    }

    T* get() const { return ref_.get(); }
    operator T*() const { return ref_.get(); }
    operator Ref<T>() const { return ref_; }
    T* operator->() const { return ref_.get(); }
    T& operator*() const { return *ref_.get(); }

private:
    Ref<T> ref_;
};
