#pragma once

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "app/render/Camera.h"
#include "app/render/PrimitiveShape.h"
#include "app/render/RenderEnvironment.h"
#include "app/render/RenderList.h"
#include "app/render/RenderStats.h"

namespace bellhop::app {

class MeshBuffers;
class ShaderProgram;

// Draws a render list into the current framebuffer: opaque items instanced
// per shape, then the blob shadows, then transparent items far to near.
// Lighting is a key light plus a hemisphere ambient, per vertex. Needs the window's GL
// context current for its whole life; the meshes are uploaded once, here.
class Renderer {
public:
    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    void SetEnvironment(const RenderEnvironment& environment) { _environment = environment; }
    const RenderEnvironment& Environment() const { return _environment; }

    // Clears the viewport to the environment's colour and draws the list.
    void Render(const RenderList& list, const Camera& camera, glm::ivec2 viewportSize);

    const RenderStats& LastFrameStats() const { return _stats; }

    // The shader programs are compiled when first needed, so that a first
    // frame that draws no scene (the splash screen) does not wait for them;
    // the front end compiles the rest here once that frame is on screen.
    void PrepareShaders();

    // How the outside of the meshes winds on screen under this camera. Both
    // right-handed (glm::lookAt with glm::perspective) and left-handed
    // cameras (the scene's, perspectiveLH_NO) draw the same faces; only the
    // winding that back-face culling keeps differs.
    enum class Winding { CounterClockwise, Clockwise };
    static Winding FrontFaceWinding(const glm::mat4& viewProjection);

    // Curved shapes come in levels of detail: the fewest segments whose
    // facets stray from the true outline by under a pixel where the item is
    // drawn, so a small or distant figure costs a fraction of a near one.
    static constexpr std::array<int, 5> kLodSegments{6, 8, 12, 16, 24};
    static constexpr size_t kLodLevels = kLodSegments.size();
    // How far facets may stray from the outline, in pixels: the round parts
    // of furniture, props and spots 0.75; capsules and spheres (the figures'
    // bodies, limbs and heads, the plants' leaves) a coarser 2.5, which keeps
    // a figure's outline within a few pixels of smooth and draws a crowd
    // with about a third of the triangles.
    static constexpr float kTolerance = 0.75f;
    static constexpr float kFigureTolerance = 2.5f;
    static float LodTolerance(PrimitiveShape shape);
    // The level for a bounding radius of this many pixels on screen.
    static size_t LodLevel(float radiusPixels, float tolerancePixels = kTolerance);

    // Blob shadows are (x, z, radius). Keeps one, the widest, of those whose
    // centres fall in one small cell: a stack drops one shadow.
    static void MergeStackedShadows(std::vector<glm::vec3>& shadows);

    // The six planes of a view's frustum (x, y, z the inward normal, w the
    // offset; not normalised), from its view-projection matrix.
    using Frustum = std::array<glm::vec4, 6>;
    static Frustum FrustumOf(const glm::mat4& viewProjection);
    // Whether a sphere lies wholly outside the frustum.
    static bool Outside(const Frustum& frustum, const glm::vec3& centre, float radius);

private:
    struct Instance {
        glm::mat4 World;
        glm::vec4 Colour;
    };
    // A mesh is a shape at a level: shape * kLodLevels + level.
    struct Batch {
        uint32_t Mesh;
        uint32_t First;
        uint32_t Count;
    };

    void Collect(const RenderList& list, const Camera& camera, glm::ivec2 viewportSize);
    void Upload();
    void DrawBatches(size_t firstBatch, size_t endBatch, bool flushBetween);
    void DrawShadows(const glm::mat4& viewProjection);
    ShaderProgram& MeshShader();
    ShaderProgram& ShadowShader();

    RenderEnvironment _environment;
    RenderStats _stats;

    std::unique_ptr<ShaderProgram> _meshShader;
    std::unique_ptr<ShaderProgram> _shadowShader;
    std::array<std::unique_ptr<MeshBuffers>, kPrimitiveShapeCount * kLodLevels> _meshes;
    int _meshViewProjection = -1;
    int _meshToLight = -1;
    int _meshLightColour = -1;
    int _meshAmbient = -1;
    int _meshBounce = -1;
    int _shadowViewProjection = -1;
    int _shadowGroundY = -1;
    int _shadowOpacity = -1;

    unsigned int _instanceBuffer = 0;
    size_t _instanceCapacity = 0;
    unsigned int _shadowVertexArray = 0;
    unsigned int _shadowQuadBuffer = 0;
    unsigned int _shadowInstanceBuffer = 0;
    size_t _shadowCapacity = 0;

    // Per-frame scratch, kept between frames so that drawing allocates nothing.
    std::vector<Instance> _instances;
    std::vector<Batch> _batches;
    size_t _opaqueBatchCount = 0;
    std::vector<std::pair<float, uint32_t>> _transparent;
    std::vector<uint32_t> _transparentMeshes;
    // Opaque items by mesh, then near to far (see Collect).
    struct OpaqueKey {
        uint32_t Mesh;
        float Depth;
        uint32_t Index;
        bool operator<(const OpaqueKey& other) const {
            return Mesh != other.Mesh ? Mesh < other.Mesh : Depth < other.Depth;
        }
    };
    std::vector<OpaqueKey> _opaque;
    std::vector<glm::vec3> _shadows;
};

}  // namespace bellhop::app
