#pragma once

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

// How a navigation mesh is voxelised and which figure it is made for. The
// defaults fit the hotel's figures: about 1.8 tall, 0.3 in radius, on flat
// floors.
struct NavMeshSettings {
    static void Describe(TypeBuilder<NavMeshSettings>& t);

    // Horizontal voxel size: finer follows walls more closely, costs more to build.
    float cellSize = 0.1f;
    // Vertical voxel size. A power of two, so floors at whole heights (the
    // hotel's floors are at 0) come out of the mesh at exactly that height.
    float cellHeight = 0.0625f;
    float agentHeight = 1.8f;
    // How far walkable ground keeps away from walls, furniture and floor edges.
    float agentRadius = 0.3f;
    // Steps up to this height are walked over; obstacles always block.
    float agentMaxClimb = 0.25f;
    float agentMaxSlopeDegrees = 45.0f;
};

}  // namespace bellhop::platform
