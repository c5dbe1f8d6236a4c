#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/navigation/NavMeshSettings.h"

namespace bellhop::platform {

class NavMeshGeometry;

// The walkable surface of one floor plan and the queries figures walk by.
// Built from walkable pieces and obstacles; a build that cannot produce a
// surface throws BellhopError saying why. Queries are main-thread only (they
// share one search buffer).
//
// The floor plan is cut into square tiles. When pieces come or go (a wall
// taken down once an area is bought), only the tiles around them are built
// again, a few per frame, while figures go on walking on the rest. The
// floor plan's extent is fixed by the first build.
class NavMesh {
public:
    enum class PathStatus {
        None,     // no path: a point is not near the surface
        Partial,  // the goal cannot be reached; the path ends as close to it as it can
        Complete,
    };

    // Who asks: the player and the staff keep off the street pieces; guests
    // (street walkers) go everywhere.
    enum class Walker { Hotel, Street };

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
    PathStatus FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners,
                        Walker walker = Walker::Hotel) const;
    // The nearest point of the surface, or nothing when the mesh is empty.
    std::optional<glm::vec3> ClosestPoint(const glm::vec3& point,
                                          Walker walker = Walker::Hotel) const;
    // Where a figure standing at `from` ends up when it tries to walk straight
    // to `to`: it slides along walls and never leaves the surface. The result
    // is at the surface's height.
    glm::vec3 MoveAlongSurface(const glm::vec3& from, const glm::vec3& to,
                               Walker walker = Walker::Hotel) const;
    // Whether the surface passes within `tolerance` of the point.
    bool IsOnMesh(const glm::vec3& point, float tolerance, Walker walker = Walker::Hotel) const;

    // Queues for rebuilding every tile that a piece added or removed inside
    // the box (world space) can change. Returns how many tiles were queued
    // that were not already.
    std::size_t MarkChanged(const glm::vec3& min, const glm::vec3& max);
    std::size_t PendingTiles() const;
    // Builds up to `maxTiles` of the queued tiles, oldest first, from the
    // floor plan's current geometry. Returns how many were built; a tile that
    // fails to build throws BellhopError and stays queued no longer.
    std::size_t RebuildPending(const NavMeshGeometry& geometry, std::size_t maxTiles);
    // Changes whenever the last queued tile has been rebuilt (and differs
    // between meshes): walkers plan again when it does.
    std::uint32_t Revision() const;

    const NavMeshSettings& Settings() const { return _settings; }
    std::size_t PolygonCount() const;
    std::size_t TileCount() const;
    // The surface's bounds (world space).
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

private:
    struct Impl;
    NavMeshSettings _settings;
    std::unique_ptr<Impl> _impl;
};

}  // namespace bellhop::platform
