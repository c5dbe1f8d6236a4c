#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/BellhopError.h"

namespace bellhop::utilities {

// Growing and shrinking arrays in place.
class ArrayUtils {
public:
    // Throws BellhopError when the index is outside the array.
    template <typename T>
    static void RemoveAt(std::vector<T>& array, size_t index) {
        if (index >= array.size()) {
            throw platform::BellhopError("ArrayUtils::RemoveAt: index " + std::to_string(index) +
                                         " is outside an array of " + std::to_string(array.size()));
        }
        array.erase(array.begin() + static_cast<std::ptrdiff_t>(index));
    }

    // Removes the first element equal to item; false when there is none.
    template <typename T>
    static bool Remove(std::vector<T>& array, const std::type_identity_t<T>& item) {
        const auto found = std::find(array.begin(), array.end(), item);
        if (found == array.end()) {
            return false;
        }
        array.erase(found);
        return true;
    }

    template <typename T>
    static void Add(std::vector<T>& array, std::type_identity_t<T> item) {
        array.push_back(std::move(item));
    }

    // The items may be (part of) the array itself.
    template <typename T>
    static void AddRange(std::vector<T>& array, std::type_identity_t<std::span<const T>> items) {
        const T* data = array.data();
        const bool own = !items.empty() && std::less_equal<const T*>()(data, items.data()) &&
                         std::less<const T*>()(items.data(), data + array.size());
        if (!own) {
            array.insert(array.end(), items.begin(), items.end());
            return;
        }
        // Growing the array moves its elements, so copy by position.
        const size_t first = static_cast<size_t>(items.data() - data);
        const size_t count = items.size();
        array.reserve(array.size() + count);
        for (size_t i = 0; i < count; ++i) {
            array.push_back(array[first + i]);
        }
    }
};

}  // namespace bellhop::utilities
