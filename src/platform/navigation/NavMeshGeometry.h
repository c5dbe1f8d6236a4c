#pragma once

#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace bellhop::platform {

// The world-space geometry a navigation mesh is built from: walkable pieces
// (floors) and obstacles (walls, furniture). Obstacles carve the walkable
// surface wherever they stand on it, however thin they are.
class NavMeshGeometry {
public:
    // An obstacle as the floor sees it: its outline across the floor (a
    // convex polygon in x, z) and the heights it spans. It is solid: no
    // floor under it is walkable, however large it is.
    struct Obstacle {
        std::vector<glm::vec2> outline;
        float minY = 0.0f;
        float maxY = 0.0f;
    };

    // Who may walk a piece: everyone, or only the figures that walk the
    // streets outside (guests arriving and leaving; the player and the staff
    // keep to the hotel and its forecourt).
    enum class Walkers : unsigned char { Everyone, StreetWalkers };

    // A box of `size` centred on `center` in the frame `world` (an object's
    // world matrix; rotation and scale are honoured). Its upward faces are
    // walkable; a box of height 0 is a plane. Where pieces for everyone and
    // street pieces overlap, everyone may walk.
    void AddWalkableBox(const glm::mat4& world, const glm::vec3& center, const glm::vec3& size,
                        Walkers walkers = Walkers::Everyone);
    // A walkable triangle in world space, either winding.
    void AddWalkableTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // A solid box that blocks walking where it comes lower than a figure's
    // height above the floor.
    void AddObstacleBox(const glm::mat4& world, const glm::vec3& center, const glm::vec3& size);

    // How far from the origin navigation geometry may lie, in units. The
    // hotels span about 200; beyond this a voxel index no longer fits.
    static constexpr float kMaxExtent = 100000.0f;
    // What is wrong with a box given to AddWalkableBox or AddObstacleBox, or
    // nothing: a size that is negative or not finite, a centre or a world
    // position beyond kMaxExtent. Names the field ("_size", "_center") or
    // the object's position.
    static std::optional<std::string> BoxProblem(const glm::mat4& world, const glm::vec3& center,
                                                 const glm::vec3& size);

    bool Empty() const { return _walkableUp.empty(); }
    std::size_t WalkableTriangleCount() const { return _walkableUp.size(); }
    std::size_t ObstacleCount() const { return _obstacles.size(); }

    // The box around every piece added so far; false when there is none.
    bool Bounds(glm::vec3& min, glm::vec3& max) const;

    // Flat x, y, z triples of the walkable triangles, three vertices a triangle.
    const std::vector<float>& WalkableVertices() const { return _walkableVertices; }
    // Per walkable triangle: how upward it faces (the y of its unit normal),
    // which the build compares with the slope limit.
    const std::vector<float>& WalkableUpness() const { return _walkableUp; }
    // Per walkable triangle: who may walk it.
    const std::vector<Walkers>& WalkableWalkers() const { return _walkableWalkers; }
    const std::vector<Obstacle>& Obstacles() const { return _obstacles; }

private:
    std::vector<float> _walkableVertices;
    std::vector<float> _walkableUp;
    std::vector<Walkers> _walkableWalkers;
    std::vector<Obstacle> _obstacles;
};

}  // namespace bellhop::platform
