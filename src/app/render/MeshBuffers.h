#pragma once

#include "app/render/MeshData.h"

namespace bellhop::app {

// A mesh uploaded to the GPU: a vertex array with the position (location 0)
// and normal (location 1) attributes and an index buffer. Further attributes
// (per-instance data) can be added to the vertex array while it is bound.
// Needs a current GL context for its whole life.
class MeshBuffers {
public:
    explicit MeshBuffers(const MeshData& mesh);
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;
    ~MeshBuffers();

    void Bind() const;
    int IndexCount() const { return _indexCount; }

private:
    unsigned int _vertexArray = 0;
    unsigned int _vertexBuffer = 0;
    unsigned int _indexBuffer = 0;
    int _indexCount = 0;
};

}  // namespace bellhop::app
