/*
 * Copies a mesh into GL buffers once and records their layout in a vertex array, so that Bind
 * alone readies both for an indexed draw. The CPU mesh is not read after construction. Indices are
 * 16-bit, so draws must use GL_UNSIGNED_SHORT.
 */
#include "app/render/MeshBuffers.h"

#include <cstddef>

#include "app/render/GlApi.h"

namespace bellhop::app {

MeshBuffers::MeshBuffers(const MeshData& mesh)
    : _indexCount(static_cast<int>(mesh.Indices.size())) {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);

    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Vertices.size() * sizeof(MeshData::Vertex)),
                 mesh.Vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the bound vertex array, so this must come after
    // glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(uint16_t)),
                 mesh.Indices.data(), GL_STATIC_DRAW);

    glEnableVertexAttribArray(0);
    // Captures the buffer now bound to GL_ARRAY_BUFFER as the attribute's source.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                          reinterpret_cast<const void*>(offsetof(MeshData::Vertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                          reinterpret_cast<const void*>(offsetof(MeshData::Vertex, Normal)));
    // Keeps later index buffer binds from changing this vertex array.
    glBindVertexArray(0);
}

MeshBuffers::~MeshBuffers() {
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void MeshBuffers::Bind() const {
    glBindVertexArray(_vertexArray);
}

}  // namespace bellhop::app
