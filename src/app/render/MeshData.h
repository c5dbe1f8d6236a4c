#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace bellhop::app {

// A triangle mesh on the CPU side, counter-clockwise triangles seen from
// outside.
struct MeshData {
    struct Vertex {
        glm::vec3 Position;
        glm::vec3 Normal;
    };
    std::vector<Vertex> Vertices;
    std::vector<uint16_t> Indices;
};

}  // namespace bellhop::app
