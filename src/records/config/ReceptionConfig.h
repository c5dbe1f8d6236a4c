#pragma once

#include <vector>

#include "platform/Object.h"
#include "records/config/ReceptionLvlConfig.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// The reception desk of a hotel.
class ReceptionConfig : public platform::Object {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<ReceptionConfig>& t);

    std::vector<ReceptionLvlConfig> Lvls;
};

}  // namespace bellhop::game
