#pragma once
#include <string>
#include <utility>

#include "platform/core/Event.h"

// A value with change listeners: subscribe to it as to any Event; each listener receives the new
// value. Setting the value stores it and then notifies, even when it did not change.
template <class T>
class BoundProperty : public Event<T> {
public:
    // The type's default value, or the given one, stored without notifying anyone.
    BoundProperty() = default;
    explicit BoundProperty(T initial) : value_(std::move(initial)) {}
    // Listeners belong to one property: it is neither copied nor moved.
    BoundProperty(const BoundProperty&) = delete;
    BoundProperty& operator=(const BoundProperty&) = delete;

    const T& PropertyValue() const { return value_; }
    void SetPropertyValue(T value) {
        value_ = std::move(value);
        this->Invoke(value_);
    }
    BoundProperty& operator=(T value) {
        SetPropertyValue(std::move(value));
        return *this;
    }
    void SetValueWithoutCallbacks(T value) { value_ = std::move(value); }
    operator const T&() const { return value_; }

private:
    T value_{};
};

using BoundBool = BoundProperty<bool>;
using BoundInt = BoundProperty<int>;
using BoundFloat = BoundProperty<float>;
using BoundString = BoundProperty<std::string>;
