/*
 * Checks how a world of game objects becomes a list of things to draw, and which side of a
 * triangle counts as its front. The collector tests build a scene, make it live, collect it and
 * compare the items' matrices, shapes, colours and shadow settings with values worked out by hand
 * or taken from the scene's own objects. The winding tests run apart from that: they project a box
 * through a camera, measure which way its visible triangles turn on screen and compare that with
 * the renderer's answer.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <ostream>
#include <vector>

#include "app/frontend/CameraConversion.h"
#include "app/frontend/SceneRenderCollector.h"
#include "app/render/Camera.h"
#include "app/render/PrimitiveMeshBuilder.h"
#include "app/render/Renderer.h"
#include "platform/camera/Camera.h"
#include "platform/content/MeshRenderer.h"
#include "platform/particles/ParticleBurst.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace bellhop::app::testing {
namespace {

using platform::GameObject;
using platform::MeshRenderer;
using platform::MeshShape;

glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class SceneRenderCollectorTest : public ::testing::Test {
protected:
    void SetUp() override { scene = world.CreateScene("Hotel"); }

    // Each call adds one more mesh, so an object can carry several. The colour is the same for all
    // of them, and MeshMatrixTest expects it back unchanged.
    MeshRenderer* Mesh(GameObject* object, MeshShape shape, glm::vec3 size,
                       glm::vec3 offset = glm::vec3(0.0f)) {
        auto* mesh = object->AddComponent<MeshRenderer>();
        mesh->SetShape(shape);
        mesh->SetSize(size);
        mesh->SetOffset(offset);
        mesh->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
        return mesh;
    }

    // Uses a new collector and list each time, so nothing carries over between two calls in a
    // test.
    RenderList Collect() {
        RenderList list;
        SceneRenderCollector().Collect(world, list);
        return list;
    }

    platform::World world;
    platform::Scene* scene = nullptr;
};

// The unit primitive's centre and its (+x, +y, +z) corner, placed by a parent
// with position and scale, the object's own place, and the mesh's offset and
// size: offset in the object's (scaled) space, size before the object's scale.
struct MeshCase {
    const char* name;
    glm::vec3 parentPosition;
    glm::vec3 parentScale;
    glm::vec3 position;
    glm::vec3 offset;
    glm::vec3 size;
    glm::vec3 centre;
    glm::vec3 corner;
};

void PrintTo(const MeshCase& c, std::ostream* os) {
    *os << c.name;
}

class MeshMatrixTest : public SceneRenderCollectorTest,
                       public ::testing::WithParamInterface<MeshCase> {};

TEST_P(MeshMatrixTest, PlacesTheUnitPrimitiveThroughParentObjectOffsetAndSize) {
    const MeshCase& c = GetParam();
    GameObject* parent = scene->CreateGameObject("Parent");
    parent->transform()->SetLocalPosition(c.parentPosition);
    parent->transform()->SetLocalScale(c.parentScale);
    GameObject* child = parent->CreateChild("Desk");
    child->transform()->SetLocalPosition(c.position);
    Mesh(child, MeshShape::Box, c.size, c.offset);
    scene->MakeLive();

    const RenderList list = Collect();
    ASSERT_EQ(list.Size(), 1u);
    const RenderItem& item = list.Items()[0];
    ExpectNear(Apply(item.World, glm::vec3(0.0f)), c.centre, "centre");
    ExpectNear(Apply(item.World, glm::vec3(0.5f)), c.corner, "corner");
    EXPECT_EQ(item.Colour, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_FALSE(item.CastsBlobShadow);
}

// UnderAScaledParent by hand: the object sits at 10 + 2 x 1 = 12 across, the offset of 1 is
// doubled and lifts the centre to 2, and half the size, 0.5, doubles to 1, which puts the corner
// at (13, 3, 1). UnevenParentScale tells the axes apart: the centre is at 5 + 3 x 1 = 8 up, and
// the corner is 1 further across, 1.5 further up and 0.5 further in depth.
INSTANTIATE_TEST_SUITE_P(Cases, MeshMatrixTest,
                         ::testing::Values(MeshCase{"AtTheOrigin",
                                                    {0, 0, 0},
                                                    {1, 1, 1},
                                                    {0, 0, 0},
                                                    {0, 0, 0},
                                                    {1, 1, 1},
                                                    {0, 0, 0},
                                                    {0.5f, 0.5f, 0.5f}},
                                           MeshCase{"SizedAndRaisedByItsOffset",
                                                    {0, 0, 0},
                                                    {1, 1, 1},
                                                    {2, 0, 3},
                                                    {0, 1, 0},
                                                    {1, 2, 3},
                                                    {2, 1, 3},
                                                    {2.5f, 2, 4.5f}},
                                           MeshCase{"UnderAScaledParent",
                                                    {10, 0, 0},
                                                    {2, 2, 2},
                                                    {1, 0, 0},
                                                    {0, 1, 0},
                                                    {1, 1, 1},
                                                    {12, 2, 0},
                                                    {13, 3, 1}},
                                           MeshCase{"UnevenParentScale",
                                                    {0, 5, 0},
                                                    {1, 3, 1},
                                                    {0, 1, 0},
                                                    {0, 0, 0},
                                                    {2, 1, 1},
                                                    {0, 8, 0},
                                                    {1, 9.5f, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two nested rotations about different axes show up a wrong order of rotation, which the unrotated
// cases cannot.
TEST_F(SceneRenderCollectorTest, RotatedObjectsTurnTheirMeshesAsTheirTransformsSay) {
    GameObject* rig = scene->CreateGameObject("Rig");
    rig->transform()->SetLocalPosition({1, 0, 2});
    rig->transform()->SetLocalEulerAngles({0, 90, 0});
    GameObject* arm = rig->CreateChild("Arm");
    arm->transform()->SetLocalPosition({0, 1, 3});
    arm->transform()->SetLocalEulerAngles({30, 0, 0});
    Mesh(arm, MeshShape::Box, {2, 1, 1}, {0.5f, 0, 0});
    scene->MakeLive();

    const RenderList list = Collect();
    ASSERT_EQ(list.Size(), 1u);
    const glm::mat4& m = list.Items()[0].World;
    // The transform's own view of the same points.
    const platform::Transform& t = *arm->transform();
    ExpectNear(Apply(m, glm::vec3(0.0f)), t.TransformPoint({0.5f, 0, 0}), "centre");
    // The corner in the arm's own space is the offset plus half the size: 0.5 + 2 / 2 = 1.5 along
    // x, and 1 / 2 = 0.5 along y and z.
    ExpectNear(Apply(m, glm::vec3(0.5f)), t.TransformPoint({1.5f, 0.5f, 0.5f}), "corner");
    // A matrix column is the image of a unit axis. Nothing here is scaled, so its length is the
    // mesh size along that axis: 2 along x and 1 along y.
    ExpectNear(glm::vec3(m[0]), 2.0f * t.right(), "x axis");
    ExpectNear(glm::vec3(m[1]), t.up(), "y axis");
}

TEST_F(SceneRenderCollectorTest, ShapesMapOneToOne) {
    const std::pair<MeshShape, PrimitiveShape> shapes[] = {
        {MeshShape::Box, PrimitiveShape::Box},
        {MeshShape::Cylinder, PrimitiveShape::Cylinder},
        {MeshShape::Sphere, PrimitiveShape::Sphere},
        {MeshShape::Capsule, PrimitiveShape::Capsule},
        {MeshShape::Plane, PrimitiveShape::Plane},
    };
    // All shapes sit on one object, so the list must also keep the order in which the meshes were
    // added; the loop below pairs them by index.
    GameObject* object = scene->CreateGameObject("Shapes");
    for (const auto& [mesh, primitive] : shapes) {
        Mesh(object, mesh, glm::vec3(1.0f));
    }
    scene->MakeLive();
    const RenderList list = Collect();
    ASSERT_EQ(list.Size(), std::size(shapes));
    for (size_t i = 0; i < std::size(shapes); ++i) {
        EXPECT_EQ(list.Items()[i].Shape, shapes[i].second) << i;
    }
}

// Four of the five meshes are left out, each for a different reason: a disabled component, an
// inactive parent, a pending destruction and a scene that is not live.
TEST_F(SceneRenderCollectorTest, DrawsOnlyEnabledMeshesOfActiveObjectsInLiveScenes) {
    GameObject* shown = scene->CreateGameObject("Shown");
    Mesh(shown, MeshShape::Box, glm::vec3(1.0f));
    Mesh(shown, MeshShape::Sphere, glm::vec3(1.0f))->SetEnabled(false);
    GameObject* hiddenParent = scene->CreateGameObject("Closed");
    Mesh(hiddenParent->CreateChild("Bed"), MeshShape::Box, glm::vec3(1.0f));
    hiddenParent->SetActive(false);
    GameObject* destroyed = scene->CreateGameObject("Gone");
    Mesh(destroyed, MeshShape::Box, glm::vec3(1.0f));
    platform::Scene* loading = world.CreateScene("NotLiveYet");
    Mesh(loading->CreateGameObject("Wall"), MeshShape::Box, glm::vec3(1.0f));
    scene->MakeLive();
    GameObject::Destroy(destroyed);  // gone at the end of the frame, hidden now

    const RenderList list = Collect();
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Items()[0].Shape, PrimitiveShape::Box);

    // Bed itself was never switched off, so switching its parent on is enough to show it beside
    // the first box.
    hiddenParent->SetActive(true);
    EXPECT_EQ(Collect().Size(), 2u);
}

TEST_F(SceneRenderCollectorTest, ShadowCastersGetADiscAboutAsWideAsTheirFootprint) {
    GameObject* guest = scene->CreateGameObject("Guest");
    guest->transform()->SetLocalScale(glm::vec3(2.0f));
    Mesh(guest, MeshShape::Capsule, {1.0f, 1.8f, 1.0f})->SetCastsShadow(true);
    Mesh(guest, MeshShape::Box, {0.5f, 1.0f, 1.5f})->SetCastsShadow(true);
    scene->MakeLive();

    const RenderList list = Collect();
    ASSERT_EQ(list.Size(), 2u);
    // The capsule is 0.5 x 2 = 1 unit across, the box 1.5 x 2 = 3 deep.
    for (const auto& [item, halfWidth] :
         {std::pair{list.Items()[0], 0.5f}, std::pair{list.Items()[1], 1.5f}}) {
        // The radius may lie anywhere from half the footprint's longer side to all of it: 0.5 to 1
        // for the capsule, 1.5 to 3 for the box. Half the capsule's scaled height, 1.8, would be
        // too much.
        EXPECT_TRUE(item.CastsBlobShadow);
        EXPECT_GE(item.BlobShadowRadius, halfWidth);
        EXPECT_LE(item.BlobShadowRadius, 2.0f * halfWidth);
    }
}

// One collector kept from frame to frame, as the window keeps it, sees every
// change to the scenes since its last frame: what it found once is not what
// it draws for ever.
TEST_F(SceneRenderCollectorTest, AKeptCollectorFollowsTheScenesFromFrameToFrame) {
    GameObject* desk = scene->CreateGameObject("Desk");
    MeshRenderer* top = Mesh(desk, MeshShape::Box, glm::vec3(1.0f));
    scene->MakeLive();
    SceneRenderCollector collector;
    RenderList list;
    // Collects into the same list each time. The exact comparisons below hold only if Collect
    // starts the list afresh, since leftovers from the last call would show as extra shapes.
    auto shapes = [&] {
        collector.Collect(world, list);
        std::vector<PrimitiveShape> found;
        for (const RenderItem& item : list.Items()) {
            found.push_back(item.Shape);
        }
        return found;
    };
    using S = PrimitiveShape;
    EXPECT_EQ(shapes(), (std::vector{S::Box}));

    GameObject* lamp = desk->CreateChild("Lamp");
    Mesh(lamp, MeshShape::Sphere, glm::vec3(0.2f));
    // The lamp came after the scene went live and after the first collection, so a collector that
    // kept to its first findings would miss it.
    EXPECT_EQ(shapes(), (std::vector{S::Box, S::Sphere})) << "an object added";

    top->SetEnabled(false);
    EXPECT_EQ(shapes(), (std::vector{S::Sphere})) << "a mesh disabled";
    // The top is switched on again first, so that the empty list below can only come from the
    // inactive parent.
    top->SetEnabled(true);
    desk->SetActive(false);
    EXPECT_EQ(shapes(), (std::vector<S>{})) << "the parent deactivated";
    desk->SetActive(true);

    // The child follows its parent's move without any change of structure.
    desk->transform()->SetLocalPosition({5, 0, 0});
    lamp->transform()->SetLocalPosition({0, 1, 0});
    collector.Collect(world, list);
    ASSERT_EQ(list.Size(), 2u);
    // Item 1 is the lamp's sphere, after the desk's box: the desk's (5, 0, 0) plus the lamp's
    // local (0, 1, 0) gives (5, 1, 0).
    ExpectNear(Apply(list.Items()[1].World, glm::vec3(0.0f)), {5, 1, 0}, "lamp");

    GameObject::Destroy(lamp);
    EXPECT_EQ(shapes(), (std::vector{S::Box})) << "an object on its way out";
    platform::Scene* upstairs = world.CreateScene("Upstairs");
    Mesh(upstairs->CreateGameObject("Bed"), MeshShape::Capsule, glm::vec3(1.0f));
    upstairs->MakeLive();
    EXPECT_EQ(shapes(), (std::vector{S::Box, S::Capsule})) << "a scene gone live";
    world.DestroyScene(upstairs);
    EXPECT_EQ(shapes(), (std::vector{S::Box})) << "a scene destroyed";
}

TEST_F(SceneRenderCollectorTest, LiveParticlesBecomeSmallFadingTransparentCubes) {
    GameObject* spot = scene->CreateGameObject("BuySpot");
    spot->transform()->SetLocalPosition({3, 0, 4});
    auto* burst = spot->AddComponent<platform::ParticleBurst>();
    burst->SetSeed(7);
    burst->SetCount(12);
    burst->SetSize(0.1f);
    burst->SetColor({1.0f, 0.8f, 0.1f, 1.0f});
    scene->MakeLive();
    burst->Play();
    // Ages the particles far enough for their alpha to drop below 1, but not so far that one of
    // them dies; the count and alpha checks depend on both.
    burst->Simulate(0.3f);

    const RenderList list = Collect();
    // Read with no simulation step since the collection, so particle i and item i describe the
    // same moment.
    const auto particles = burst->particles();
    ASSERT_EQ(particles.size(), 12u);
    ASSERT_EQ(list.Size(), particles.size());
    for (size_t i = 0; i < particles.size(); ++i) {
        const RenderItem& item = list.Items()[i];
        EXPECT_EQ(item.Shape, PrimitiveShape::Box);
        ExpectNear(Apply(item.World, glm::vec3(0.0f)), particles[i].position, "position");
        // The unit cube's x axis after the matrix is as long as the cube's edge, so this is the
        // particle size of 0.1.
        EXPECT_NEAR(glm::length(glm::vec3(item.World[0])), 0.1f, 1e-5f);
        // Faded part of the way: drawn after the opaque items.
        EXPECT_LT(item.Colour.a, 1.0f);
        EXPECT_GT(item.Colour.a, 0.0f);
        EXPECT_FLOAT_EQ(item.Colour.a, particles[i].color.a);
    }

    burst->SetEnabled(false);  // a disabled burst has no particles left
    EXPECT_EQ(Collect().Size(), 0u);
}

// The outside of a box must survive back-face culling under every camera the
// game may use: the winding the renderer keeps is the one the visible faces
// show on screen.
struct CameraCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
    bool orthographic;
};

void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.name;
}

class FrontFaceTest : public ::testing::TestWithParam<CameraCase> {};

// Signed area on screen (y up) of every box triangle facing the eye.
std::vector<float> VisibleAreas(const Camera& camera, glm::vec3 eye, const glm::mat4& world) {
    const MeshData box = PrimitiveMeshBuilder::Box();
    std::vector<float> areas;
    const glm::mat4 viewProjection = camera.Projection * camera.View;
    for (size_t t = 0; t + 2 < box.Indices.size(); t += 3) {
        glm::vec3 p[3];
        glm::vec2 s[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = Apply(world, box.Vertices[box.Indices[t + static_cast<size_t>(k)]].Position);
            const glm::vec4 clip = viewProjection * glm::vec4(p[k], 1.0f);
            // The divide by w takes clip space to the screen. It needs the box wholly in front of
            // the camera, where w is positive; an orthographic projection leaves w at 1.
            s[k] = glm::vec2(clip) / clip.w;
        }
        // The facing test is made in world space, apart from the screen winding it helps to check.
        // The normal follows from the index order, so a world matrix that mirrors would turn it
        // inward and pick the hidden faces.
        const glm::vec3 normal = glm::cross(p[1] - p[0], p[2] - p[0]);
        // Faces turned away or seen edge-on are skipped: an edge-on one has almost no area on
        // screen, and the sign of it would be rounding noise.
        if (glm::dot(normal, eye - p[0]) <= 1e-4f) {
            continue;
        }
        // The cross product of two edges is twice the triangle's area, positive when the corners
        // run counter-clockwise with y up: edges (1, 0) and (0, 1) give 1, and swapping them gives
        // -1.
        const glm::vec2 a = s[1] - s[0];
        const glm::vec2 b = s[2] - s[0];
        areas.push_back(a.x * b.y - a.y * b.x);
    }
    return areas;
}

TEST_P(FrontFaceTest, KeepsTheWindingTheVisibleFacesShow) {
    const CameraCase& c = GetParam();
    platform::World world;
    GameObject* object = world.persistentScene()->CreateGameObject("Camera");
    object->transform()->SetLocalPosition(c.position);
    object->transform()->SetLocalEulerAngles(c.euler);
    auto* camera = object->AddComponent<platform::Camera>();
    camera->orthographic = c.orthographic;
    const Camera render = CameraConversion::ToRenderCamera(*camera, {1280.0f, 720.0f});
    // A box three units ahead of the camera.
    const glm::vec3 ahead = c.position + 3.0f * object->transform()->forward();
    const std::vector<float> areas =
        VisibleAreas(render, c.position, glm::translate(glm::mat4(1.0f), ahead));

    // Without a visible triangle the loop below would check nothing and pass.
    ASSERT_FALSE(areas.empty());
    const Renderer::Winding winding = Renderer::FrontFaceWinding(render.Projection * render.View);
    for (float area : areas) {
        if (winding == Renderer::Winding::CounterClockwise) {
            EXPECT_GT(area, 0.0f);
        } else {
            EXPECT_LT(area, 0.0f);
        }
    }
    // The game's cameras are left-handed: the faces turn clockwise on screen.
    EXPECT_EQ(winding, Renderer::Winding::Clockwise);
}

// The orthographic case can use a facing test made from the eye's position because the box is
// straight ahead: parallel rays and rays from the eye then agree on which faces are visible.
INSTANTIATE_TEST_SUITE_P(Cases, FrontFaceTest,
                         ::testing::Values(CameraCase{"AlongZ", {0, 0, 0}, {0, 0, 0}, false},
                                           CameraCase{"GameView", {0, 12, -10}, {50, 0, 0}, false},
                                           CameraCase{"TurnedRig", {4, 9, 3}, {40, 215, 0}, false},
                                           CameraCase{"Orthographic", {0, 5, 0}, {90, 0, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the cases above: a right-handed view and projection must give the other
// answer, so a fixed result from FrontFaceWinding cannot pass both. The eye is above and in front
// of a box at the origin, which shows it the top and the +z side.
TEST(FrontFace, RightHandedCamerasKeepCounterClockwiseFaces) {
    const Camera camera = Camera::LookAt({0, 8, 10}, {0, 0, 0}, 50.0f, 16.0f / 9.0f);
    const std::vector<float> areas = VisibleAreas(camera, {0, 8, 10}, glm::mat4(1.0f));
    ASSERT_FALSE(areas.empty());
    EXPECT_EQ(Renderer::FrontFaceWinding(camera.Projection * camera.View),
              Renderer::Winding::CounterClockwise);
    for (float area : areas) {
        EXPECT_GT(area, 0.0f);
    }
}

}  // namespace
}  // namespace bellhop::app::testing
