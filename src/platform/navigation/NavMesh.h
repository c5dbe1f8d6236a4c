#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/navigation/NavMeshSettings.h"

namespace bellhop::platform {

class NavMeshGeometry;

// The walkable surface of one floor plan and the queries figures walk by.
// Built once from walkable pieces and obstacles; a build that cannot produce a
// surface throws BellhopError saying why. Queries are main-thread only (they
// share one search buffer).
class NavMesh {
public:
    enum class PathStatus {
        None,     // no path: a point is not near the surface
        Partial,  // the goal cannot be reached; the path ends as close to it as it can
        Complete,
    };

    explicit NavMesh(const NavMeshGeometry& geometry, const NavMeshSettings& settings = {});
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The mesh of the scene being played, which agents walk on unless given
    // one of their own. Non-owning; a mesh that is destroyed stops being active.
    static const NavMesh* Active();
    static void SetActive(const NavMesh* mesh);

    // Straight-line corners of the shortest walk from `from` to `to`, both
    // included. The ends are taken onto the surface; a point that lies over it
    // is kept as given. Fills `corners` (reusing its storage).
    PathStatus FindPath(const glm::vec3& from, const glm::vec3& to,
                        std::vector<glm::vec3>& corners) const;
    // The nearest point of the surface, or nothing when the mesh is empty.
    std::optional<glm::vec3> ClosestPoint(const glm::vec3& point) const;
    // Where a figure standing at `from` ends up when it tries to walk straight
    // to `to`: it slides along walls and never leaves the surface. The result
    // is at the surface's height.
    glm::vec3 MoveAlongSurface(const glm::vec3& from, const glm::vec3& to) const;
    // Whether the surface passes within `tolerance` of the point.
    bool IsOnMesh(const glm::vec3& point, float tolerance) const;

    const NavMeshSettings& Settings() const { return _settings; }
    std::size_t PolygonCount() const;
    // The surface's bounds (world space).
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

private:
    struct Impl;
    NavMeshSettings _settings;
    std::unique_ptr<Impl> _impl;
};

}  // namespace bellhop::platform
