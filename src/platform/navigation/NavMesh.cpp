#include "platform/navigation/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <string>
#include <type_traits>

#include "platform/BellhopError.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace bellhop::platform {

namespace {

constexpr unsigned short kWalkableFlag = 1;
constexpr int kMaxSearchNodes = 8192;
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
constexpr int kMaxVisited = 32;
// At most this many voxel columns in one floor plan (about 200 x 200 units at
// the default cell size), which keeps a build within a few hundred megabytes.
constexpr long kMaxGridCells = 2048L * 2048L;
// Path ends closer than this to the surface are kept exactly as given.
constexpr float kKeepEndTolerance = 0.05f;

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

void ValidateSettings(const NavMeshSettings& s) {
    auto require = [](bool ok, const char* what, float value) {
        if (!ok) {
            throw BellhopError(Format("navigation mesh settings: %s (got %g)", what, value));
        }
    };
    require(s.cellSize > 0.0f, "cellSize must be positive", s.cellSize);
    require(s.cellHeight > 0.0f, "cellHeight must be positive", s.cellHeight);
    require(s.agentHeight > 0.0f, "agentHeight must be positive", s.agentHeight);
    require(s.agentRadius >= 0.0f, "agentRadius must not be negative", s.agentRadius);
    require(s.agentMaxClimb >= 0.0f, "agentMaxClimb must not be negative", s.agentMaxClimb);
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

int CellIndex(float coordinate, float origin, float cell, int count) {
    return std::clamp(static_cast<int>(std::floor((coordinate - origin) / cell)), 0, count - 1);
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
    const int bottom = std::clamp(
        static_cast<int>(std::floor((obstacle.minY - solid.bmin[1]) / ch)), 0, cells - 1);
    const int top = std::clamp(static_cast<int>(std::ceil((obstacle.maxY - solid.bmin[1]) / ch)),
                               bottom + 1, cells);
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

}  // namespace

struct NavMesh::Impl {
    struct DetourDeleter {
        void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
        void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    };

    std::unique_ptr<dtNavMesh, DetourDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query;
    dtQueryFilter filter;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    std::size_t polygonCount = 0;
    // Search buffers shared by all queries (main thread only).
    std::array<dtPolyRef, kMaxPathPolys> polys{};
    std::array<float, kMaxCorners * 3> straight{};
    std::array<dtPolyRef, kMaxVisited> visited{};

    // The nearest polygon and point, searching outwards so that near points
    // cost little and far points still find the surface.
    bool Nearest(const glm::vec3& point, dtPolyRef& ref, glm::vec3& nearest) const {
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
    for (std::size_t i = 0; i < walkable.size(); i += 3) {
        bmin = glm::min(bmin, ToVec(&walkable[i]));
        bmax = glm::max(bmax, ToVec(&walkable[i]));
    }
    float top = bmax.y + settings.agentHeight;
    for (const NavMeshGeometry::Obstacle& obstacle : geometry.Obstacles()) {
        top = std::max(top, obstacle.maxY);
    }
    // Align the bottom to whole cells so that heights map exactly to voxels.
    bmin.y = (std::floor(bmin.y / ch) - 1.0f) * ch;
    bmax.y = top + ch;

    rcConfig config{};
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
    rcCalcGridSize(config.bmin, config.bmax, cs, &config.width, &config.height);
    if (static_cast<long>(config.width) * config.height > kMaxGridCells) {
        throw BellhopError(Format(
            "navigation mesh: the floor plan spans %.1f x %.1f units, %d x %d cells at cell size "
            "%g; at most %ld cells are allowed (raise the cell size or split the floor plan)",
            bmax.x - bmin.x, bmax.z - bmin.z, config.width, config.height, cs, kMaxGridCells));
    }

    BuildContext context;
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    Check(solid && rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, cs, ch),
          context, "allocating the voxel grid");

    // Floors first, then obstacles: where an obstacle's voxels merge with a
    // floor's, the obstacle's blocked top wins.
    const float minUp = std::cos(settings.agentMaxSlopeDegrees * 3.14159265f / 180.0f);
    std::vector<unsigned char> areas(geometry.WalkableTriangleCount());
    for (std::size_t i = 0; i < areas.size(); ++i) {
        areas[i] = geometry.WalkableUpness()[i] >= minUp ? RC_WALKABLE_AREA : RC_NULL_AREA;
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
    Check(rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea),
          context, "building regions");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    Check(contours && rcBuildContours(&context, *compact, config.maxSimplificationError,
                                      config.maxEdgeLen, *contours),
          context, "tracing contours");
    RecastPtr<rcPolyMesh> polyMesh(rcAllocPolyMesh());
    Check(polyMesh && rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polyMesh),
          context, "building polygons");
    if (polyMesh->npolys == 0) {
        throw BellhopError(Format(
            "navigation mesh: no walkable area is left once obstacles are removed and %.2f is kept "
            "from edges (%zu floor triangles, %zu obstacles, floor plan %.1f x %.1f)",
            settings.agentRadius, geometry.WalkableTriangleCount(), geometry.ObstacleCount(),
            bmax.x - bmin.x, bmax.z - bmin.z));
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
        polyMesh->flags[i] = polyMesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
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
    rcVcopy(params.bmin, polyMesh->bmin);
    rcVcopy(params.bmax, polyMesh->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        throw BellhopError(Format(
            "navigation mesh build failed while packing %d polygons and %d vertices for queries",
            polyMesh->npolys, polyMesh->nverts));
    }
    _impl->mesh.reset(dtAllocNavMesh());
    if (!_impl->mesh || dtStatusFailed(_impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        throw BellhopError("navigation mesh build failed while loading the packed mesh");
    }
    _impl->query.reset(dtAllocNavMeshQuery());
    if (!_impl->query || dtStatusFailed(_impl->query->init(_impl->mesh.get(), kMaxSearchNodes))) {
        throw BellhopError("navigation mesh build failed while preparing path search");
    }
    _impl->filter.setIncludeFlags(kWalkableFlag);
    _impl->filter.setExcludeFlags(0);
    _impl->boundsMin = ToVec(polyMesh->bmin);
    _impl->boundsMax = ToVec(polyMesh->bmax);
    _impl->polygonCount = static_cast<std::size_t>(polyMesh->npolys);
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
                                      std::vector<glm::vec3>& corners) const {
    corners.clear();
    Impl& impl = *_impl;
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    glm::vec3 start;
    glm::vec3 end;
    if (!impl.Nearest(from, startRef, start) || !impl.Nearest(to, endRef, end)) {
        return PathStatus::None;
    }
    int polyCount = 0;
    dtStatus status = impl.query->findPath(startRef, endRef, &start.x, &end.x, &impl.filter,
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
        impl.query->closestPointOnPoly(impl.polys[polyCount - 1], &to.x, &end.x, nullptr);
    } else if (glm::distance(to, end) <= kKeepEndTolerance) {
        end = to;
    }
    int cornerCount = 0;
    status = impl.query->findStraightPath(&start.x, &end.x, impl.polys.data(), polyCount,
                                          impl.straight.data(), nullptr, nullptr, &cornerCount,
                                          kMaxCorners, 0);
    if (dtStatusFailed(status) || cornerCount == 0) {
        return PathStatus::None;
    }
    corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        corners.push_back(ToVec(&impl.straight[static_cast<std::size_t>(i) * 3]));
    }
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        partial = true;
    }
    return partial ? PathStatus::Partial : PathStatus::Complete;
}

std::optional<glm::vec3> NavMesh::ClosestPoint(const glm::vec3& point) const {
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    if (!_impl->Nearest(point, ref, nearest)) {
        return std::nullopt;
    }
    return nearest;
}

glm::vec3 NavMesh::MoveAlongSurface(const glm::vec3& from, const glm::vec3& to) const {
    Impl& impl = *_impl;
    dtPolyRef startRef = 0;
    glm::vec3 start;
    if (!impl.Nearest(from, startRef, start)) {
        return from;
    }
    glm::vec3 result = start;
    int visitedCount = 0;
    dtStatus status =
        impl.query->moveAlongSurface(startRef, &start.x, &to.x, &impl.filter, &result.x,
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
    } else if (dtPolyRef ref = 0; impl.Nearest(result, ref, start)) {
        result.y = start.y;
    }
    return result;
}

bool NavMesh::IsOnMesh(const glm::vec3& point, float tolerance) const {
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    const float extent[3] = {tolerance, tolerance, tolerance};
    if (dtStatusFailed(
            _impl->query->findNearestPoly(&point.x, extent, &_impl->filter, &ref, &nearest.x)) ||
        ref == 0) {
        return false;
    }
    return glm::distance(point, nearest) <= tolerance;
}

std::size_t NavMesh::PolygonCount() const {
    return _impl->polygonCount;
}

glm::vec3 NavMesh::BoundsMin() const {
    return _impl->boundsMin;
}

glm::vec3 NavMesh::BoundsMax() const {
    return _impl->boundsMax;
}

}  // namespace bellhop::platform
