#include "platform/navigation/NavMesh.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <string>
#include <type_traits>

#include "platform/BellhopError.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace bellhop::platform {

// The voxel settings every tile shares, and how the floor plan is cut into
// tiles.
struct NavTileGrid {
    rcConfig base{};
    // Tiles across x and z, and the side of one in world units.
    int tilesX = 0;
    int tilesZ = 0;
    float tileWorld = 0.0f;
};

namespace {

constexpr unsigned short kWalkableFlag = 1;
// Street pieces: walkable, and walked by street walkers only. Their area id
// is below Recast's walkable one, so where a floor for everyone overlaps a
// street piece, the floor wins.
constexpr unsigned short kStreetFlag = 2;
constexpr unsigned char kStreetArea = 1;
constexpr int kMaxSearchNodes = 8192;
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
constexpr int kMaxVisited = 32;
constexpr int kMaxAround = 4096;
// At most this many voxel columns in one floor plan (about 200 x 200 units at
// the default cell size), which keeps a build within a few hundred megabytes.
constexpr long kMaxGridCells = 2048L * 2048L;
// Path ends closer than this to the surface are kept exactly as given.
constexpr float kKeepEndTolerance = 0.05f;
// Voxel columns along one side of a tile: a change to the floor plan rebuilds
// the tiles it touches, each in well under a millisecond.
constexpr int kTileCells = 48;

const NavMesh*& ActiveMesh() {
    static const NavMesh* active = nullptr;
    return active;
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    std::array<char, 512> buffer;
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    return buffer.data();
}

// Keeps Recast's last error line so a failed step can say why.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }
    const std::string& LastError() const { return _lastError; }
    int ErrorCount() const { return _errors; }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) {
            _lastError.assign(message, static_cast<std::size_t>(std::max(length, 0)));
            ++_errors;
        }
    }

private:
    std::string _lastError;
    int _errors = 0;
};

// Recast releases differ in how rcAddSpan and rcRasterizeTriangles fail:
// newer ones return false, older ones (the browser build's) only log an
// error to the context. Either way counts.
template <typename Call>
bool Succeeded(const BuildContext& context, Call&& call) {
    if constexpr (std::is_void_v<std::invoke_result_t<Call>>) {
        const int errors = context.ErrorCount();
        call();
        return context.ErrorCount() == errors;
    } else {
        return call();
    }
}

struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Voxel counts from world sizes; the small bias keeps 0.3 / 0.1 at 3 cells.
int CellsCeil(float size, float cell) {
    return static_cast<int>(std::ceil(size / cell - 1e-3f));
}
int CellsFloor(float size, float cell) {
    return static_cast<int>(std::floor(size / cell + 1e-3f));
}

void Check(bool ok, const BuildContext& context, const char* step) {
    if (!ok) {
        std::string message = std::string("navigation mesh build failed while ") + step;
        if (!context.LastError().empty()) {
            message += ": " + context.LastError();
        }
        throw BellhopError(message);
    }
}

constexpr float kMinCell = 0.01f;
constexpr float kMaxCell = 5.0f;
constexpr float kMaxAgent = 100.0f;

void ValidateSettings(const NavMeshSettings& s) {
    auto require = [](bool ok, const char* what, float value) {
        if (!ok) {
            throw BellhopError(Format("navigation mesh settings: %s (got %g)", what, value));
        }
    };
    // Voxels finer than a centimetre make grids no floor plan fits in;
    // coarser than a few units leave nothing to walk between walls.
    require(s.cellSize >= kMinCell && s.cellSize <= kMaxCell,
            "cellSize must be from 0.01 to 5 units", s.cellSize);
    require(s.cellHeight >= kMinCell && s.cellHeight <= kMaxCell,
            "cellHeight must be from 0.01 to 5 units", s.cellHeight);
    require(s.agentHeight > 0.0f && s.agentHeight <= kMaxAgent,
            "agentHeight must be more than 0 and at most 100", s.agentHeight);
    require(s.agentRadius >= 0.0f && s.agentRadius <= kMaxAgent,
            "agentRadius must be from 0 to 100", s.agentRadius);
    require(s.agentMaxClimb >= 0.0f && s.agentMaxClimb <= kMaxAgent,
            "agentMaxClimb must be from 0 to 100", s.agentMaxClimb);
    require(s.agentMaxSlopeDegrees >= 0.0f && s.agentMaxSlopeDegrees < 90.0f,
            "agentMaxSlopeDegrees must be in [0, 90)", s.agentMaxSlopeDegrees);
}

glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

// Whether the outline (convex, counter-clockwise; or a segment or point) and
// the cell rectangle overlap or touch: no separating axis among the outline's
// edge normals (the rectangle's own axes are covered by the caller's range).
bool OutlineTouchesCell(const std::vector<glm::vec2>& outline, const glm::vec2& cellMin,
                        const glm::vec2& cellMax) {
    const std::array<glm::vec2, 4> cell{cellMin, glm::vec2(cellMax.x, cellMin.y), cellMax,
                                        glm::vec2(cellMin.x, cellMax.y)};
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n && n > 1; ++i) {
        glm::vec2 edge = outline[(i + 1) % n] - outline[i];
        glm::vec2 axis(-edge.y, edge.x);
        float outlineLow = glm::dot(axis, outline[0]);
        float outlineHigh = outlineLow;
        for (const glm::vec2& p : outline) {
            outlineLow = std::min(outlineLow, glm::dot(axis, p));
            outlineHigh = std::max(outlineHigh, glm::dot(axis, p));
        }
        float cellLow = glm::dot(axis, cell[0]);
        float cellHigh = cellLow;
        for (const glm::vec2& c : cell) {
            cellLow = std::min(cellLow, glm::dot(axis, c));
            cellHigh = std::max(cellHigh, glm::dot(axis, c));
        }
        if (cellHigh < outlineLow || cellLow > outlineHigh) {
            return false;
        }
    }
    return true;
}

// Clamped before the conversion, so a far coordinate never overflows an int.
int CellIndex(double coordinate, double origin, double cell, int count) {
    const double index = std::floor((coordinate - origin) / cell);
    return static_cast<int>(std::clamp(index, 0.0, static_cast<double>(count - 1)));
}

// Fills the obstacle with solid blocked voxels in every column it touches.
// Rasterising only its faces would leave the floor inside a large obstacle
// open (and reachable by a destination clamped into it).
bool AddSolidObstacle(BuildContext* context, rcHeightfield& solid,
                      const NavMeshGeometry::Obstacle& obstacle) {
    if (obstacle.outline.empty()) {
        return true;
    }
    glm::vec2 low = obstacle.outline[0];
    glm::vec2 high = low;
    for (const glm::vec2& p : obstacle.outline) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const float cs = solid.cs;
    const float ch = solid.ch;
    if (high.x < solid.bmin[0] || low.x > solid.bmax[0] || high.y < solid.bmin[2] ||
        low.y > solid.bmax[2]) {
        return true;
    }
    const int x0 = CellIndex(low.x, solid.bmin[0], cs, solid.width);
    const int x1 = CellIndex(high.x, solid.bmin[0], cs, solid.width);
    const int z0 = CellIndex(low.y, solid.bmin[2], cs, solid.height);
    const int z1 = CellIndex(high.y, solid.bmin[2], cs, solid.height);
    const int cells = std::min(static_cast<int>(std::floor((solid.bmax[1] - solid.bmin[1]) / ch)),
                               static_cast<int>(RC_SPAN_MAX_HEIGHT));
    const int bottom = CellIndex(obstacle.minY, solid.bmin[1], ch, cells);
    const double topCell = std::ceil((static_cast<double>(obstacle.maxY) - solid.bmin[1]) / ch);
    const int top = static_cast<int>(
        std::clamp(topCell, static_cast<double>(bottom + 1), static_cast<double>(cells)));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            glm::vec2 cellMin(solid.bmin[0] + static_cast<float>(x) * cs,
                              solid.bmin[2] + static_cast<float>(z) * cs);
            if (!OutlineTouchesCell(obstacle.outline, cellMin, cellMin + glm::vec2(cs))) {
                continue;
            }
            // Merge threshold 0: an obstacle blocks however low it is.
            const bool added = Succeeded(*context, [&] {
                return rcAddSpan(context, solid, x, z, static_cast<unsigned short>(bottom),
                                 static_cast<unsigned short>(top), RC_NULL_AREA, 0);
            });
            if (!added) {
                return false;
            }
        }
    }
    return true;
}

struct RecastTile {
    unsigned char* data = nullptr;
    int size = 0;
    std::size_t polygons = 0;
};

// Builds one tile of the grid from the whole geometry: everything that lies
// over the tile and its border is rasterised, so a tile comes out exactly as
// the same part of a mesh built in one piece would. An empty tile gives no
// data.
RecastTile BuildTile(const NavMeshGeometry& geometry, const NavMeshSettings& settings,
                     const NavTileGrid& grid, int tx, int tz) {
    rcConfig config = grid.base;
    const float cs = config.cs;
    const float ch = config.ch;
    config.tileSize = kTileCells;
    config.borderSize = config.walkableRadius + 3;
    config.width = config.tileSize + config.borderSize * 2;
    config.height = config.tileSize + config.borderSize * 2;
    const float border = static_cast<float>(config.borderSize) * cs;
    config.bmin[0] = grid.base.bmin[0] + static_cast<float>(tx) * grid.tileWorld - border;
    config.bmin[2] = grid.base.bmin[2] + static_cast<float>(tz) * grid.tileWorld - border;
    config.bmax[0] = grid.base.bmin[0] + static_cast<float>(tx + 1) * grid.tileWorld + border;
    config.bmax[2] = grid.base.bmin[2] + static_cast<float>(tz + 1) * grid.tileWorld + border;

    BuildContext context;
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    Check(solid && rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, cs, ch),
          context, "allocating the voxel grid");

    // Floors first, then obstacles: where an obstacle's voxels merge with a
    // floor's, the obstacle's blocked top wins.
    const std::vector<float>& walkable = geometry.WalkableVertices();
    const float minUp = std::cos(settings.agentMaxSlopeDegrees * 3.14159265f / 180.0f);
    std::vector<unsigned char> areas(geometry.WalkableTriangleCount());
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const bool street =
            geometry.WalkableWalkers()[i] == NavMeshGeometry::Walkers::StreetWalkers;
        areas[i] = geometry.WalkableUpness()[i] < minUp ? RC_NULL_AREA
                   : street                             ? kStreetArea
                                                        : RC_WALKABLE_AREA;
    }
    Check(Succeeded(context,
                    [&] {
                        return rcRasterizeTriangles(&context, walkable.data(), areas.data(),
                                                    static_cast<int>(areas.size()), *solid,
                                                    config.walkableClimb);
                    }),
          context, "rasterising the floors");
    for (const NavMeshGeometry::Obstacle& obstacle : geometry.Obstacles()) {
        Check(AddSolidObstacle(&context, *solid, obstacle), context, "adding the obstacles");
    }
    // No low-obstacle filter: it would let figures step onto low furniture.
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    Check(compact && rcBuildCompactHeightfield(&context, config.walkableHeight,
                                               config.walkableClimb, *solid, *compact),
          context, "building the compact voxel grid");
    solid.reset();
    // Keeps figures a radius away from walls, obstacles and floor edges.
    Check(rcErodeWalkableArea(&context, config.walkableRadius, *compact), context,
          "keeping the agent radius from walls");
    Check(rcBuildDistanceField(&context, *compact), context, "building the distance field");
    Check(rcBuildRegions(&context, *compact, config.borderSize, config.minRegionArea,
                         config.mergeRegionArea),
          context, "building regions");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    Check(contours && rcBuildContours(&context, *compact, config.maxSimplificationError,
                                      config.maxEdgeLen, *contours),
          context, "tracing contours");
    if (contours->nconts == 0) {
        return {};
    }
    RecastPtr<rcPolyMesh> polyMesh(rcAllocPolyMesh());
    Check(polyMesh && rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polyMesh),
          context, "building polygons");
    if (polyMesh->npolys == 0) {
        return {};
    }
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    Check(detail && rcBuildPolyMeshDetail(&context, *polyMesh, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail),
          context, "building the height detail");
    compact.reset();
    contours.reset();

    // A flat floor's voxels end one cell above it; take that cell back so
    // the surface lies at the floor's own height.
    polyMesh->bmin[1] -= ch;
    polyMesh->bmax[1] -= ch;
    for (int i = 0; i < detail->nverts; ++i) {
        detail->verts[i * 3 + 1] -= ch;
    }

    for (int i = 0; i < polyMesh->npolys; ++i) {
        const unsigned char area = polyMesh->areas[i];
        polyMesh->flags[i] = area == RC_WALKABLE_AREA ? kWalkableFlag
                             : area == kStreetArea    ? kWalkableFlag | kStreetFlag
                                                      : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polyMesh->verts;
    params.vertCount = polyMesh->nverts;
    params.polys = polyMesh->polys;
    params.polyAreas = polyMesh->areas;
    params.polyFlags = polyMesh->flags;
    params.polyCount = polyMesh->npolys;
    params.nvp = polyMesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, polyMesh->bmin);
    rcVcopy(params.bmax, polyMesh->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    RecastTile tile;
    if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) {
        throw BellhopError(Format(
            "navigation mesh build failed while packing %d polygons and %d vertices for queries",
            polyMesh->npolys, polyMesh->nverts));
    }
    tile.polygons = static_cast<std::size_t>(polyMesh->npolys);
    return tile;
}

std::uint32_t NextRevision() {
    static std::uint32_t revision = 0;
    return ++revision;
}

}  // namespace

struct NavMesh::Impl {
    struct DetourDeleter {
        void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
        void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    };

    std::unique_ptr<dtNavMesh, DetourDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query;
    // Everyone's filter (the hotel's floors) and the street walkers' one.
    dtQueryFilter hotelFilter;
    dtQueryFilter streetFilter;
    NavTileGrid grid;

    const dtQueryFilter& FilterFor(Walker walker) const {
        return walker == Walker::Street ? streetFilter : hotelFilter;
    }
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    // Polygons per tile, row by row.
    std::vector<std::size_t> tilePolygons;
    // Tiles waiting to be built again, oldest first, and a flag per tile.
    std::vector<int> pending;
    std::vector<bool> queued;
    std::uint32_t revision = NextRevision();
    // Search buffers shared by all queries (main thread only).
    std::array<dtPolyRef, kMaxPathPolys> polys{};
    std::array<float, kMaxCorners * 3> straight{};
    std::array<dtPolyRef, kMaxVisited> visited{};
    std::array<dtPolyRef, kMaxCorners> straightRefs{};
    std::array<dtPolyRef, kMaxAround> around{};

    // Replaces tile (tx, tz) with a build from the geometry.
    void PutTile(const NavMeshGeometry& geometry, const NavMeshSettings& settings, int tx, int tz) {
        RecastTile tile = BuildTile(geometry, settings, grid, tx, tz);
        if (dtTileRef old = mesh->getTileRefAt(tx, tz, 0)) {
            mesh->removeTile(old, nullptr, nullptr);
        }
        const std::size_t index = static_cast<std::size_t>(tz * grid.tilesX + tx);
        tilePolygons[index] = 0;
        if (tile.data == nullptr) {
            return;
        }
        if (dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(tile.data);
            throw BellhopError(Format(
                "navigation mesh build failed while adding tile (%d, %d) to the mesh", tx, tz));
        }
        tilePolygons[index] = tile.polygons;
    }

    // The straight path's corners, leaving out every corner that a straight
    // walk across the surface can skip: the search runs over polygons, and
    // where tiles meet it may round a corner that the open floor does not
    // have.
    void Shortcut(int cornerCount, std::vector<glm::vec3>& corners,
                  const dtQueryFilter& filter) const {
        corners.reserve(static_cast<std::size_t>(cornerCount));
        auto corner = [&](int i) { return ToVec(&straight[static_cast<std::size_t>(i) * 3]); };
        int at = 0;
        corners.push_back(corner(0));
        while (at < cornerCount - 1) {
            int next = at + 1;
            for (int far = cornerCount - 1; far > at + 1; --far) {
                const glm::vec3 a = corner(at);
                const glm::vec3 b = corner(far);
                float t = 0.0f;
                float normal[3];
                int visited = 0;
                if (straightRefs[static_cast<std::size_t>(at)] != 0 &&
                    dtStatusSucceed(query->raycast(straightRefs[static_cast<std::size_t>(at)], &a.x,
                                                   &b.x, &filter, &t, normal, nullptr, &visited,
                                                   0)) &&
                    t == FLT_MAX) {
                    next = far;
                    break;
                }
            }
            corners.push_back(corner(next));
            at = next;
        }
    }

    // The point of the surface reachable from `startRef` that is nearest to
    // `goal`, and its polygon.
    bool NearestReachable(dtPolyRef startRef, const glm::vec3& start, const glm::vec3& goal,
                          const dtQueryFilter& filter, dtPolyRef& ref, glm::vec3& point) {
        int count = 0;
        const float radius = 2.0f * glm::distance(start, goal) + 1.0f;
        if (dtStatusFailed(query->findPolysAroundCircle(startRef, &start.x, radius, &filter,
                                                        around.data(), nullptr, nullptr, &count,
                                                        kMaxAround)) ||
            count == 0) {
            return false;
        }
        float best = FLT_MAX;
        for (int i = 0; i < count; ++i) {
            glm::vec3 candidate;
            if (dtStatusSucceed(query->closestPointOnPoly(around[static_cast<std::size_t>(i)],
                                                          &goal.x, &candidate.x, nullptr))) {
                const float distance = glm::distance(candidate, goal);
                if (distance < best) {
                    best = distance;
                    ref = around[static_cast<std::size_t>(i)];
                    point = candidate;
                }
            }
        }
        return best < FLT_MAX;
    }

    // The nearest polygon and point, searching outwards so that near points
    // cost little and far points still find the surface.
    bool Nearest(const glm::vec3& point, const dtQueryFilter& filter, dtPolyRef& ref,
                 glm::vec3& nearest) const {
        glm::vec3 center = 0.5f * (boundsMin + boundsMax);
        glm::vec3 whole = glm::abs(point - center) + 0.5f * (boundsMax - boundsMin) + 1.0f;
        const std::array<glm::vec3, 3> extents{glm::vec3(0.5f, 2.0f, 0.5f),
                                               glm::vec3(4.0f, 4.0f, 4.0f), whole};
        for (const glm::vec3& extent : extents) {
            ref = 0;
            dtStatus status =
                query->findNearestPoly(&point.x, &extent.x, &filter, &ref, &nearest.x);
            if (dtStatusSucceed(status) && ref != 0) {
                return true;
            }
        }
        return false;
    }
};

NavMesh::NavMesh(const NavMeshGeometry& geometry, const NavMeshSettings& settings)
    : _settings(settings), _impl(std::make_unique<Impl>()) {
    ValidateSettings(settings);
    if (geometry.Empty()) {
        throw BellhopError("navigation mesh: there is no walkable geometry (no floor pieces)");
    }

    const float cs = settings.cellSize;
    const float ch = settings.cellHeight;

    // Bounds: the floors' extent across, and high enough for obstacle tops
    // and the figure's height above the floors.
    const std::vector<float>& walkable = geometry.WalkableVertices();
    glm::vec3 bmin(walkable[0], walkable[1], walkable[2]);
    glm::vec3 bmax = bmin;
    auto near = [](float v) {
        return std::isfinite(v) && std::fabs(v) <= NavMeshGeometry::kMaxExtent;
    };
    for (std::size_t i = 0; i < walkable.size(); i += 3) {
        const glm::vec3 v = ToVec(&walkable[i]);
        if (!near(v.x) || !near(v.y) || !near(v.z)) {
            throw BellhopError(
                Format("navigation mesh: a floor piece reaches (%g, %g, %g), beyond "
                       "%g units of the origin",
                       v.x, v.y, v.z, NavMeshGeometry::kMaxExtent));
        }
        bmin = glm::min(bmin, v);
        bmax = glm::max(bmax, v);
    }
    float top = bmax.y + settings.agentHeight;
    for (const NavMeshGeometry::Obstacle& obstacle : geometry.Obstacles()) {
        bool inside = near(obstacle.minY) && near(obstacle.maxY);
        for (const glm::vec2& p : obstacle.outline) {
            inside = inside && near(p.x) && near(p.y);
        }
        if (!inside) {
            throw BellhopError(
                Format("navigation mesh: an obstacle lies beyond %g units of the "
                       "origin",
                       NavMeshGeometry::kMaxExtent));
        }
        top = std::max(top, obstacle.maxY);
    }
    // Align the bottom to whole cells so that heights map exactly to voxels.
    bmin.y = (std::floor(bmin.y / ch) - 1.0f) * ch;
    bmax.y = top + ch;

    rcConfig& config = _impl->grid.base;
    config.cs = cs;
    config.ch = ch;
    config.walkableSlopeAngle = settings.agentMaxSlopeDegrees;
    config.walkableHeight = std::max(3, CellsCeil(settings.agentHeight, ch));
    config.walkableClimb = CellsFloor(settings.agentMaxClimb, ch);
    config.walkableRadius = CellsCeil(settings.agentRadius, cs);
    config.maxEdgeLen = CellsFloor(12.0f, cs);
    config.maxSimplificationError = 1.1f;
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    config.detailSampleDist = 6.0f * cs;
    config.detailSampleMaxError = ch;
    rcVcopy(config.bmin, &bmin.x);
    rcVcopy(config.bmax, &bmax.x);
    // Counted in doubles first: a far-flung floor plan must not overflow the
    // grid's int sizes.
    const double across = std::ceil((static_cast<double>(bmax.x) - bmin.x) / cs);
    const double deep = std::ceil((static_cast<double>(bmax.z) - bmin.z) / cs);
    if (!(across * deep <= static_cast<double>(kMaxGridCells))) {
        throw BellhopError(Format(
            "navigation mesh: the floor plan spans %.1f x %.1f units, %.0f x %.0f cells at cell "
            "size %g; at most %ld cells are allowed (raise the cell size or split the floor plan)",
            bmax.x - bmin.x, bmax.z - bmin.z, across, deep, cs, kMaxGridCells));
    }
    rcCalcGridSize(config.bmin, config.bmax, cs, &config.width, &config.height);

    // The floor plan in square tiles, so that a change rebuilds only the
    // tiles it touches.
    NavTileGrid& grid = _impl->grid;
    grid.tilesX = (config.width + kTileCells - 1) / kTileCells;
    grid.tilesZ = (config.height + kTileCells - 1) / kTileCells;
    grid.tileWorld = static_cast<float>(kTileCells) * cs;
    const int tileCount = grid.tilesX * grid.tilesZ;
    dtNavMeshParams params{};
    rcVcopy(params.orig, config.bmin);
    params.tileWidth = grid.tileWorld;
    params.tileHeight = grid.tileWorld;
    params.maxTiles = tileCount;
    // Polygon references share 32 bits between tile, polygon and salt.
    const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tileCount))));
    params.maxPolys = 1 << std::min(16, 22 - tileBits);
    _impl->mesh.reset(dtAllocNavMesh());
    if (!_impl->mesh || dtStatusFailed(_impl->mesh->init(&params))) {
        throw BellhopError(
            Format("navigation mesh build failed while preparing %d tiles", tileCount));
    }
    _impl->tilePolygons.assign(static_cast<std::size_t>(tileCount), 0);
    _impl->queued.assign(static_cast<std::size_t>(tileCount), false);
    for (int tz = 0; tz < grid.tilesZ; ++tz) {
        for (int tx = 0; tx < grid.tilesX; ++tx) {
            _impl->PutTile(geometry, settings, tx, tz);
        }
    }
    if (PolygonCount() == 0) {
        throw BellhopError(Format(
            "navigation mesh: no walkable area is left once obstacles are removed and %.2f is kept "
            "from edges (%zu floor triangles, %zu obstacles, floor plan %.1f x %.1f)",
            settings.agentRadius, geometry.WalkableTriangleCount(), geometry.ObstacleCount(),
            bmax.x - bmin.x, bmax.z - bmin.z));
    }
    _impl->query.reset(dtAllocNavMeshQuery());
    if (!_impl->query || dtStatusFailed(_impl->query->init(_impl->mesh.get(), kMaxSearchNodes))) {
        throw BellhopError("navigation mesh build failed while preparing path search");
    }
    _impl->hotelFilter.setIncludeFlags(kWalkableFlag);
    _impl->hotelFilter.setExcludeFlags(kStreetFlag);
    _impl->streetFilter.setIncludeFlags(kWalkableFlag);
    _impl->streetFilter.setExcludeFlags(0);
    // The surface's bounds: the floors across, the tiles' surfaces up and down.
    _impl->boundsMin = glm::vec3(bmin.x, bmax.y, bmin.z);
    _impl->boundsMax = glm::vec3(bmax.x, bmin.y, bmax.z);
    for (int i = 0; i < _impl->mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = static_cast<const dtNavMesh&>(*_impl->mesh).getTile(i);
        if (tile != nullptr && tile->header != nullptr) {
            _impl->boundsMin.y = std::min(_impl->boundsMin.y, tile->header->bmin[1]);
            _impl->boundsMax.y = std::max(_impl->boundsMax.y, tile->header->bmax[1]);
        }
    }
}

NavMesh::~NavMesh() {
    if (ActiveMesh() == this) {
        ActiveMesh() = nullptr;
    }
}

const NavMesh* NavMesh::Active() {
    return ActiveMesh();
}

void NavMesh::SetActive(const NavMesh* mesh) {
    ActiveMesh() = mesh;
}

NavMesh::PathStatus NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to,
                                      std::vector<glm::vec3>& corners, Walker walker) const {
    corners.clear();
    Impl& impl = *_impl;
    const dtQueryFilter& filter = impl.FilterFor(walker);
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    glm::vec3 start;
    glm::vec3 end;
    if (!impl.Nearest(from, filter, startRef, start) || !impl.Nearest(to, filter, endRef, end)) {
        return PathStatus::None;
    }
    int polyCount = 0;
    dtStatus status = impl.query->findPath(startRef, endRef, &start.x, &end.x, &filter,
                                           impl.polys.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) {
        return PathStatus::None;
    }
    bool partial = impl.polys[polyCount - 1] != endRef;
    // Ends that lie on the surface are kept exactly, so walkers stop where asked.
    if (glm::distance(from, start) <= kKeepEndTolerance) {
        start = from;
    }
    if (partial) {
        // The search stops at the polygon it reached first near the goal;
        // the walk goes to the nearest point of all the reachable surface.
        if (impl.NearestReachable(startRef, start, to, filter, endRef, end)) {
            status = impl.query->findPath(startRef, endRef, &start.x, &end.x, &filter,
                                          impl.polys.data(), &polyCount, kMaxPathPolys);
            if (dtStatusFailed(status) || polyCount == 0) {
                return PathStatus::None;
            }
        } else {
            impl.query->closestPointOnPoly(impl.polys[polyCount - 1], &to.x, &end.x, nullptr);
        }
    } else if (glm::distance(to, end) <= kKeepEndTolerance) {
        end = to;
    }
    int cornerCount = 0;
    status = impl.query->findStraightPath(&start.x, &end.x, impl.polys.data(), polyCount,
                                          impl.straight.data(), nullptr, impl.straightRefs.data(),
                                          &cornerCount, kMaxCorners, 0);
    if (dtStatusFailed(status) || cornerCount == 0) {
        return PathStatus::None;
    }
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        partial = true;
    }
    impl.Shortcut(cornerCount, corners, filter);
    return partial ? PathStatus::Partial : PathStatus::Complete;
}

std::optional<glm::vec3> NavMesh::ClosestPoint(const glm::vec3& point, Walker walker) const {
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    if (!_impl->Nearest(point, _impl->FilterFor(walker), ref, nearest)) {
        return std::nullopt;
    }
    return nearest;
}

glm::vec3 NavMesh::MoveAlongSurface(const glm::vec3& from, const glm::vec3& to,
                                    Walker walker) const {
    Impl& impl = *_impl;
    const dtQueryFilter& filter = impl.FilterFor(walker);
    dtPolyRef startRef = 0;
    glm::vec3 start;
    if (!impl.Nearest(from, filter, startRef, start)) {
        return from;
    }
    glm::vec3 result = start;
    int visitedCount = 0;
    dtStatus status = impl.query->moveAlongSurface(startRef, &start.x, &to.x, &filter, &result.x,
                                                   impl.visited.data(), &visitedCount, kMaxVisited);
    if (dtStatusFailed(status) || visitedCount == 0) {
        return start;
    }
    // The move is worked out across the floor; the height comes from the
    // polygon it ends on.
    float height = result.y;
    if (dtStatusSucceed(
            impl.query->getPolyHeight(impl.visited[visitedCount - 1], &result.x, &height))) {
        result.y = height;
    } else if (dtPolyRef ref = 0; impl.Nearest(result, filter, ref, start)) {
        result.y = start.y;
    }
    return result;
}

bool NavMesh::IsOnMesh(const glm::vec3& point, float tolerance, Walker walker) const {
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    const float extent[3] = {tolerance, tolerance, tolerance};
    if (dtStatusFailed(_impl->query->findNearestPoly(&point.x, extent, &_impl->FilterFor(walker),
                                                     &ref, &nearest.x)) ||
        ref == 0) {
        return false;
    }
    return glm::distance(point, nearest) <= tolerance;
}

std::size_t NavMesh::PolygonCount() const {
    std::size_t count = 0;
    for (std::size_t polygons : _impl->tilePolygons) {
        count += polygons;
    }
    return count;
}

std::size_t NavMesh::TileCount() const {
    return _impl->tilePolygons.size();
}

std::uint32_t NavMesh::Revision() const {
    return _impl->revision;
}

std::size_t NavMesh::MarkChanged(const glm::vec3& min, const glm::vec3& max) {
    Impl& impl = *_impl;
    const NavTileGrid& grid = impl.grid;
    // A change reaches as far as the agent radius and the region building
    // around it: a tile's border.
    const float reach = static_cast<float>(grid.base.walkableRadius + 3) * grid.base.cs;
    auto tileOf = [&](float coordinate, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((coordinate - origin) / grid.tileWorld)), 0,
                          count - 1);
    };
    if (max.x + reach < grid.base.bmin[0] || min.x - reach > grid.base.bmax[0] ||
        max.z + reach < grid.base.bmin[2] || min.z - reach > grid.base.bmax[2]) {
        return 0;
    }
    const int x0 = tileOf(min.x - reach, grid.base.bmin[0], grid.tilesX);
    const int x1 = tileOf(max.x + reach, grid.base.bmin[0], grid.tilesX);
    const int z0 = tileOf(min.z - reach, grid.base.bmin[2], grid.tilesZ);
    const int z1 = tileOf(max.z + reach, grid.base.bmin[2], grid.tilesZ);
    std::size_t added = 0;
    for (int tz = z0; tz <= z1; ++tz) {
        for (int tx = x0; tx <= x1; ++tx) {
            const int index = tz * grid.tilesX + tx;
            if (!impl.queued[static_cast<std::size_t>(index)]) {
                impl.queued[static_cast<std::size_t>(index)] = true;
                impl.pending.push_back(index);
                ++added;
            }
        }
    }
    return added;
}

std::size_t NavMesh::PendingTiles() const {
    return _impl->pending.size();
}

std::size_t NavMesh::RebuildPending(const NavMeshGeometry& geometry, std::size_t maxTiles) {
    Impl& impl = *_impl;
    std::size_t built = 0;
    while (built < maxTiles && !impl.pending.empty()) {
        const int index = impl.pending.front();
        impl.pending.erase(impl.pending.begin());
        impl.queued[static_cast<std::size_t>(index)] = false;
        impl.PutTile(geometry, _settings, index % impl.grid.tilesX, index / impl.grid.tilesX);
        ++built;
    }
    if (built > 0 && impl.pending.empty()) {
        impl.revision = NextRevision();
    }
    return built;
}

glm::vec3 NavMesh::BoundsMin() const {
    return _impl->boundsMin;
}

glm::vec3 NavMesh::BoundsMax() const {
    return _impl->boundsMax;
}

}  // namespace bellhop::platform
