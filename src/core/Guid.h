#pragma once

#include <string>

namespace bellhop::core {

// Random (version 4) GUIDs in their 36-character text form,
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
class Guid {
public:
    static std::string NewGuid();
};

}  // namespace bellhop::core
