/*
 * Carries a property's name with its old and new values as a bus message, optionally with the
 * sender.
 */
#pragma once

#include <string>
#include <utility>

#include "core/MessageBase.h"

namespace bellhop::core {

// A property of the sender changed from OldValue to NewValue.
template <typename T>
class PropertyChangedMessage : public MessageBase {
public:
    // Leaves Sender as nullptr. Arguments are taken by value and moved into the fields, so passing
    // temporaries avoids copies.
    PropertyChangedMessage(T oldValue, T newValue, std::string propertyName)
        : PropertyName(std::move(propertyName)),
          OldValue(std::move(oldValue)),
          NewValue(std::move(newValue)) {}
    PropertyChangedMessage(const platform::Object* sender, T oldValue, T newValue,
                           std::string propertyName)
        : MessageBase(sender),
          PropertyName(std::move(propertyName)),
          OldValue(std::move(oldValue)),
          NewValue(std::move(newValue)) {}

    std::string PropertyName;
    T OldValue;
    T NewValue;
};

}  // namespace bellhop::core
