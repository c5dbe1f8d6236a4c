/*
 * Pairs each primitive shape with the lower-case name it has in content.
 */
#pragma once

#include "platform/content/EnumNames.h"

namespace bellhop::platform {

// The primitive a MeshRenderer draws.
enum class MeshShape { Box = 0, Cylinder = 1, Sphere = 2, Capsule = 3, Plane = 4 };

template <>
struct EnumNames<MeshShape> {
    // A new shape needs its own row, since nothing here derives names from the enumerators.
    static constexpr EnumEntry<MeshShape> Entries[] = {
        {MeshShape::Box, "box"},       {MeshShape::Cylinder, "cylinder"},
        {MeshShape::Sphere, "sphere"}, {MeshShape::Capsule, "capsule"},
        {MeshShape::Plane, "plane"},
    };
};

}  // namespace bellhop::platform
