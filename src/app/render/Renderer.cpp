#include "app/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "app/render/GlApi.h"
#include "app/render/MeshBuffers.h"
#include "app/render/PrimitiveMeshBuilder.h"
#include "app/render/ShaderProgram.h"

namespace bellhop::app {

namespace {

constexpr GLuint kWorldAttribute = 2;  // four columns: 2..5
constexpr GLuint kColourAttribute = 6;
constexpr GLuint kShadowCornerAttribute = 0;
constexpr GLuint kShadowAttribute = 1;
// Blob shadows float this far above the ground: clear of the floor, the rugs
// and the runners (0.02), under the spots' frames (0.03 to 0.05), which stay
// unshaded when a figure stands on them.
constexpr float kShadowLift = 0.03f;

// Lit per vertex: every flat face of a box or plane has one normal at all
// its corners, so the light is the same as per pixel, and the round shapes
// are small on screen. A software rasteriser then shades each pixel with a
// copy of an interpolated colour, the cheapest fragment it can run.
const char* const kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aWorld0;
layout(location = 3) in vec4 aWorld1;
layout(location = 4) in vec4 aWorld2;
layout(location = 5) in vec4 aWorld3;
layout(location = 6) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uBounce;
out vec4 vColour;
void main() {
    mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
    mat3 m = mat3(world);
    // The cofactor matrix carries normals through non-uniform scales without
    // an inverse; its length is normalised away below.
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 normal = cofactor * aNormal;
    float len = length(normal);
    // A scale of zero on some axis leaves no normal: light it as floor.
    vec3 n = len > 1e-8 ? normal / len : vec3(0.0, 1.0, 0.0);
    float diffuse = max(dot(n, uToLight), 0.0);
    // A hemisphere: the sky's ambient from above, the floor's warm bounce
    // added toward the sides and below. A face looking straight up gets the
    // sky alone, exactly, so floors and the spots on them keep their shade.
    vec3 ambient = uAmbient + uBounce * (1.0 - n.y);
    vColour = vec4(aColour.rgb * (ambient + uLightColour * diffuse), aColour.a);
    gl_Position = uViewProjection * world * vec4(aPosition, 1.0);
}
)";

const char* const kMeshFragmentShader = R"(#version 330 core
in vec4 vColour;
out vec4 fragColour;
void main() {
    fragColour = vColour;
}
)";

const char* const kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aShadow;
uniform mat4 uViewProjection;
uniform float uGroundY;
out vec2 vCorner;
void main() {
    vCorner = aCorner;
    vec3 p = vec3(aShadow.x + aCorner.x * aShadow.z, uGroundY, aShadow.y + aCorner.y * aShadow.z);
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

const char* const kShadowFragmentShader = R"(#version 330 core
in vec2 vCorner;
uniform float uOpacity;
out vec4 fragColour;
void main() {
    float alpha = uOpacity * (1.0 - smoothstep(0.3, 1.0, length(vCorner)));
    if (alpha <= 0.0) {
        discard;
    }
    fragColour = vec4(0.0, 0.0, 0.0, alpha);
}
)";

const void* ByteOffset(size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

// Grows a dynamic buffer to hold at least `bytes`, doubling to keep growth rare.
void Reserve(GLuint buffer, size_t& capacity, size_t bytes) {
    if (bytes <= capacity) {
        return;
    }
    capacity = std::max(bytes, capacity * 2);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
}

}  // namespace

Renderer::Renderer() {
    glGenBuffers(1, &_instanceBuffer);
    Reserve(_instanceBuffer, _instanceCapacity, 256 * sizeof(Instance));
    for (size_t mesh = 0; mesh < _meshes.size(); ++mesh) {
        const auto shape = static_cast<PrimitiveShape>(mesh / kLodLevels);
        const bool curved = shape != PrimitiveShape::Box && shape != PrimitiveShape::Plane;
        if (!curved && mesh % kLodLevels != 0) {
            continue;  // one level only
        }
        _meshes[mesh] = std::make_unique<MeshBuffers>(
            PrimitiveMeshBuilder::Build(shape, kLodSegments[mesh % kLodLevels]));
        _meshes[mesh]->Bind();
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(kWorldAttribute + column);
            glVertexAttribDivisor(kWorldAttribute + column, 1);
        }
        glEnableVertexAttribArray(kColourAttribute);
        glVertexAttribDivisor(kColourAttribute, 1);
    }
    glBindVertexArray(0);

    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &_shadowVertexArray);
    glGenBuffers(1, &_shadowQuadBuffer);
    glGenBuffers(1, &_shadowInstanceBuffer);
    glBindVertexArray(_shadowVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _shadowQuadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(kShadowCornerAttribute);
    glVertexAttribPointer(kShadowCornerAttribute, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float),
                          nullptr);
    Reserve(_shadowInstanceBuffer, _shadowCapacity, 64 * sizeof(glm::vec3));
    glBindBuffer(GL_ARRAY_BUFFER, _shadowInstanceBuffer);
    glEnableVertexAttribArray(kShadowAttribute);
    glVertexAttribPointer(kShadowAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glVertexAttribDivisor(kShadowAttribute, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Renderer::PrepareShaders() {
    MeshShader();
    ShadowShader();
}

ShaderProgram& Renderer::MeshShader() {
    if (!_meshShader) {
        _meshShader =
            std::make_unique<ShaderProgram>("mesh", kMeshVertexShader, kMeshFragmentShader);
        _meshViewProjection = _meshShader->Uniform("uViewProjection");
        _meshToLight = _meshShader->Uniform("uToLight");
        _meshLightColour = _meshShader->Uniform("uLightColour");
        _meshAmbient = _meshShader->Uniform("uAmbient");
        _meshBounce = _meshShader->Uniform("uBounce");
    }
    return *_meshShader;
}

ShaderProgram& Renderer::ShadowShader() {
    if (!_shadowShader) {
        _shadowShader = std::make_unique<ShaderProgram>("blob shadow", kShadowVertexShader,
                                                        kShadowFragmentShader);
        _shadowViewProjection = _shadowShader->Uniform("uViewProjection");
        _shadowGroundY = _shadowShader->Uniform("uGroundY");
        _shadowOpacity = _shadowShader->Uniform("uOpacity");
    }
    return *_shadowShader;
}

Renderer::~Renderer() {
    glDeleteBuffers(1, &_shadowInstanceBuffer);
    glDeleteBuffers(1, &_shadowQuadBuffer);
    glDeleteVertexArrays(1, &_shadowVertexArray);
    glDeleteBuffers(1, &_instanceBuffer);
}

Renderer::Winding Renderer::FrontFaceWinding(const glm::mat4& viewProjection) {
    // The meshes are counter-clockwise seen from outside. A right-handed view
    // with a right-handed projection (glm::lookAt, glm::perspective) mirrors
    // z twice and keeps that winding on screen, with a negative determinant;
    // a left-handed pair (the game's cameras) keeps its determinant positive
    // and shows the same faces clockwise.
    return glm::determinant(viewProjection) < 0.0f ? Winding::CounterClockwise : Winding::Clockwise;
}

void Renderer::Render(const RenderList& list, const Camera& camera, glm::ivec2 viewportSize) {
    Collect(list, camera, viewportSize);
    Upload();

    glViewport(0, 0, viewportSize.x, viewportSize.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(_environment.ClearColour.r, _environment.ClearColour.g, _environment.ClearColour.b,
                 _environment.ClearColour.a);
    // The stencil too, though nothing draws into it: a software rasteriser
    // clears depth and stencil together in one pass, but keeping the stencil
    // makes it mask every pixel of the depth clear.
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (_batches.empty() && _shadows.empty()) {
        return;  // a background alone (the splash screen): no program needed yet
    }

    const glm::mat4 viewProjection = camera.Projection * camera.View;
    const glm::vec3 toLight = -glm::normalize(_environment.LightDirection);
    MeshShader().Use();
    glUniformMatrix4fv(_meshViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_meshToLight, 1, glm::value_ptr(toLight));
    glUniform3fv(_meshLightColour, 1, glm::value_ptr(_environment.LightColour));
    glUniform3fv(_meshAmbient, 1, glm::value_ptr(_environment.AmbientColour));
    glUniform3fv(_meshBounce, 1, glm::value_ptr(_environment.BounceColour));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(FrontFaceWinding(viewProjection) == Winding::CounterClockwise ? GL_CCW : GL_CW);
    glDisable(GL_BLEND);
    DrawBatches(0, _opaqueBatchCount, true);

    // Shadows and glass blend over what is there and leave depth alone.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawShadows(viewProjection);

    MeshShader().Use();
    DrawBatches(_opaqueBatchCount, _batches.size(), false);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

size_t Renderer::LodLevel(float radiusPixels, float tolerancePixels) {
    // A facet of an n-gon round a circle of r pixels strays r (1 - cos(pi/n))
    // from it; the first level within tolerance wins.
    static const std::array<float, kLodLevels> strayPerPixel = [] {
        std::array<float, kLodLevels> stray{};
        for (size_t level = 0; level < kLodLevels; ++level) {
            stray[level] =
                1.0f - std::cos(glm::pi<float>() / static_cast<float>(kLodSegments[level]));
        }
        return stray;
    }();
    size_t level = 0;
    while (level + 1 < kLodLevels && !(radiusPixels * strayPerPixel[level] <= tolerancePixels)) {
        ++level;
    }
    return level;
}

float Renderer::LodTolerance(PrimitiveShape shape) {
    return shape == PrimitiveShape::Capsule || shape == PrimitiveShape::Sphere ? kFigureTolerance
                                                                               : kTolerance;
}

Renderer::Frustum Renderer::FrustumOf(const glm::mat4& m) {
    // A point is inside when -w <= x, y, z <= w in clip space: each plane is
    // the fourth row of the matrix plus or minus one of the first three.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    return {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

bool Renderer::Outside(const Frustum& frustum, const glm::vec3& centre, float radius) {
    for (const glm::vec4& plane : frustum) {
        const float distance = glm::dot(glm::vec3(plane), centre) + plane.w;
        // The planes are not normalised: compare against the radius scaled
        // by the normal's length.
        if (distance < 0.0f &&
            distance * distance > radius * radius * glm::dot(glm::vec3(plane), glm::vec3(plane))) {
            return true;
        }
    }
    return false;
}

void Renderer::Collect(const RenderList& list, const Camera& camera, glm::ivec2 viewportSize) {
    const std::span<const RenderItem> items = list.Items();
    _batches.clear();
    _transparent.clear();
    _transparentMeshes.resize(items.size());
    _shadows.clear();
    _stats = RenderStats{};
    _stats.Items = static_cast<int>(items.size());
    const glm::mat4 viewProjection = camera.Projection * camera.View;
    // Pixels per world unit at clip w = 1, vertically.
    const float pixelsPerUnit =
        std::abs(camera.Projection[1][1]) * 0.5f * static_cast<float>(viewportSize.y);
    auto meshFor = [&](const RenderItem& item, float radius) {
        const auto shape = static_cast<uint32_t>(item.Shape);
        if (item.Shape == PrimitiveShape::Box || item.Shape == PrimitiveShape::Plane) {
            return shape * static_cast<uint32_t>(kLodLevels);
        }
        const float w = (viewProjection * item.World[3]).w;
        // Behind the eye, or the camera inside the item: full detail.
        const size_t level = w > radius
                                 ? LodLevel(radius * pixelsPerUnit / w, LodTolerance(item.Shape))
                                 : kLodLevels - 1;
        return shape * static_cast<uint32_t>(kLodLevels) + static_cast<uint32_t>(level);
    };

    // Opaque items go into the instance array grouped by shape, and within a
    // shape near to far by the far side of their bounds: what is in front is
    // drawn first, so the depth test spares shading what it hides (a software
    // rasteriser pays for every shaded pixel), and big floors behind
    // everything come last. Transparent ones are sorted by view depth,
    // farthest first.
    _opaque.clear();
    // What lies wholly outside the view is left out, the drawing and the
    // transforming of it: most of a hotel's surroundings, and the crowd
    // beyond the edges of the screen.
    const Frustum frustum = FrustumOf(viewProjection);
    const float shadowY = _environment.GroundHeight + kShadowLift;
    for (uint32_t i = 0; i < items.size(); ++i) {
        const RenderItem& item = items[i];
        if (item.CastsBlobShadow && item.BlobShadowRadius > 0.0f) {
            const glm::vec3 centre(item.World[3].x, shadowY, item.World[3].z);
            if (Outside(frustum, centre, item.BlobShadowRadius)) {
                ++_stats.CulledItems;
            } else {
                _shadows.emplace_back(centre.x, centre.z, item.BlobShadowRadius);
            }
        }
        if (item.Colour.a <= 0.0f) {
            continue;
        }
        // Clip-space z before the divide grows with the distance ahead of
        // the camera for every OpenGL projection, right- or left-handed,
        // perspective or orthographic.
        const float depth = -(viewProjection * item.World[3]).z;
        // Half the diagonal of the scaled unit cube: the item's bounding radius.
        const float radius = 0.5f * std::sqrt(glm::dot(item.World[0], item.World[0]) +
                                              glm::dot(item.World[1], item.World[1]) +
                                              glm::dot(item.World[2], item.World[2]));
        if (Outside(frustum, glm::vec3(item.World[3]), radius)) {
            ++_stats.CulledItems;
            continue;
        }
        if (item.Colour.a < 1.0f) {
            _transparent.emplace_back(depth, i);
            _transparentMeshes[i] = meshFor(item, radius);
        } else {
            _opaque.push_back({meshFor(item, radius), -depth + radius, i});
        }
    }
    std::sort(_transparent.begin(), _transparent.end());
    std::sort(_opaque.begin(), _opaque.end());
    MergeStackedShadows(_shadows);

    const uint32_t opaqueCount = static_cast<uint32_t>(_opaque.size());
    _instances.resize(opaqueCount + _transparent.size());
    for (uint32_t slot = 0; slot < opaqueCount; ++slot) {
        const RenderItem& item = items[_opaque[slot].Index];
        const uint32_t mesh = _opaque[slot].Mesh;
        if (_batches.empty() || _batches.back().Mesh != mesh) {
            _batches.push_back({mesh, slot, 0});
        }
        ++_batches.back().Count;
        _instances[slot] = {item.World, item.Colour};
    }
    _opaqueBatchCount = _batches.size();

    // Transparent items keep their depth order; neighbours of one mesh share a draw.
    uint32_t slot = opaqueCount;
    for (const auto& [depth, index] : _transparent) {
        const RenderItem& item = items[index];
        const uint32_t mesh = _transparentMeshes[index];
        if (_batches.size() > _opaqueBatchCount && _batches.back().Mesh == mesh) {
            ++_batches.back().Count;
        } else {
            _batches.push_back({mesh, slot, 1});
        }
        _instances[slot++] = {item.World, item.Colour};
    }
    _stats.TransparentItems = static_cast<int>(_transparent.size());
    _stats.BlobShadows = static_cast<int>(_shadows.size());
}

void Renderer::MergeStackedShadows(std::vector<glm::vec3>& shadows) {
    // Things stacked on one spot (the packs of a cash pile, the rolls in a
    // loader's hands) drop one shadow, the widest, instead of a darker one
    // for every layer: shadows whose centres share a 5 cm cell are one.
    constexpr float kCell = 0.05f;
    auto cell = [](float v) { return static_cast<int64_t>(std::floor(v / kCell)); };
    std::sort(shadows.begin(), shadows.end(), [&](const glm::vec3& a, const glm::vec3& b) {
        const int64_t ax = cell(a.x);
        const int64_t bx = cell(b.x);
        if (ax != bx) {
            return ax < bx;
        }
        const int64_t az = cell(a.y);
        const int64_t bz = cell(b.y);
        return az != bz ? az < bz : a.z > b.z;  // the widest first
    });
    auto same = [&](const glm::vec3& a, const glm::vec3& b) {
        return cell(a.x) == cell(b.x) && cell(a.y) == cell(b.y);
    };
    shadows.erase(std::unique(shadows.begin(), shadows.end(), same), shadows.end());
}

void Renderer::Upload() {
    if (!_instances.empty()) {
        const size_t bytes = _instances.size() * sizeof(Instance);
        Reserve(_instanceBuffer, _instanceCapacity, bytes);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
    }
    if (!_shadows.empty()) {
        const size_t bytes = _shadows.size() * sizeof(glm::vec3);
        Reserve(_shadowInstanceBuffer, _shadowCapacity, bytes);
        glBindBuffer(GL_ARRAY_BUFFER, _shadowInstanceBuffer);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _shadows.data());
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Renderer::DrawBatches(size_t firstBatch, size_t endBatch, bool flushBetween) {
    for (size_t b = firstBatch; b < endBatch; ++b) {
        if (b > firstBatch && flushBetween) {
            // A software rasteriser starts filling in what the last batch
            // binned while this thread transforms the next one; without the
            // flush it would wait for the swap and leave a core idle.
            glFlush();
        }
        const Batch& batch = _batches[b];
        const MeshBuffers& mesh = *_meshes[batch.Mesh];
        mesh.Bind();
        // GL 3.3 has no base instance: point the per-instance attributes at
        // the batch's first instance instead.
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        const size_t base = batch.First * sizeof(Instance);
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(kWorldAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  ByteOffset(base + column * sizeof(glm::vec4)));
        }
        glVertexAttribPointer(kColourAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              ByteOffset(base + offsetof(Instance, Colour)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount(), GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch.Count));
        ++_stats.DrawCalls;
    }
}

void Renderer::DrawShadows(const glm::mat4& viewProjection) {
    if (_shadows.empty() || _environment.BlobShadowOpacity <= 0.0f) {
        return;
    }
    ShadowShader().Use();
    glUniformMatrix4fv(_shadowViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1f(_shadowGroundY, _environment.GroundHeight + kShadowLift);
    glUniform1f(_shadowOpacity, _environment.BlobShadowOpacity);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(_shadowVertexArray);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(_shadows.size()));
    ++_stats.DrawCalls;
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
}

}  // namespace bellhop::app
