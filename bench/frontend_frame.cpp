// Frame time of the front end on a scene-graph lobby: about 300 meshes,
// walking guests, a sparkle, a HUD canvas with texts, a filled bar and
// buttons, and world-space labels over the rooms, drawn at 1280x720 through
// FrontEnd::BenchRender (the game loop without the frame limiter, the first
// second left out), and the scene walk on its own. The frame needs a display (run it under xvfb-run
// for software rendering); without one it reports why and skips.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "HotelBench.h"
#include "app/frontend/FrontEnd.h"
#include "app/frontend/SceneRenderCollector.h"
#include "platform/camera/Camera.h"
#include "platform/content/MeshRenderer.h"
#include "platform/particles/ParticleBurst.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace bellhop;
using platform::GameObject;
using platform::MeshShape;

// Both benchmarks time the same scene: BuildLobby fills it through Mesh, UiBox and Label, and
// MakeLive is called once everything is in place. BM_FrontEndFrame then hands the world to
// BenchRender, where Walker and Sparkler keep the picture changing from frame to frame.
// BM_CollectLobby instead plays a single world frame before its loop, so every pass collects an
// unchanged scene and the timing covers the collecting alone.
platform::MeshRenderer* Mesh(GameObject* object, MeshShape shape, glm::vec3 size,
                             platform::Color colour, glm::vec3 offset = glm::vec3(0.0f)) {
    auto* mesh = object->AddComponent<platform::MeshRenderer>();
    mesh->SetShape(shape);
    mesh->SetSize(size);
    mesh->SetColor(colour);
    mesh->SetOffset(offset);
    return mesh;
}

// Walks a circle, as guests cross the lobby.
class Walker : public platform::Component {
public:
    glm::vec3 centre{0.0f};
    float radius = 2.0f;
    float phase = 0.0f;

protected:
    void Update() override {
        // The step is per call, not per second: 0.01 radians a frame makes a full circle in about
        // 628 frames, whatever the frame rate. At the default radius of 2 that is 0.02 units a
        // frame.
        phase += 0.01f;
        transform()->SetLocalPosition(centre +
                                      radius * glm::vec3(std::cos(phase), 0.0f, std::sin(phase)));
        // The phase is in radians and the angles in degrees, hence 57.3; a phase of 1 gives a yaw
        // of -57.3.
        transform()->SetLocalEulerAngles({0.0f, -phase * 57.3f, 0.0f});
    }
};

// Plays its burst again whenever it has died out.
class Sparkler : public platform::Component {
protected:
    void Update() override {
        // Looked up on each update rather than kept, so the order in which the two components are
        // added does not matter, and an object without a burst is left alone.
        auto* burst = gameObject()->GetComponent<platform::ParticleBurst>();
        if (burst && !burst->IsPlaying()) {
            burst->Play();
        }
    }
};

GameObject* UiBox(GameObject* parent, const std::string& name, platform::Rect rect) {
    GameObject* object = parent->CreateChild(name);
    auto* t = object->AddComponent<platform::RectTransform>();
    // With both anchors on one point the box does not stretch with its parent, so sizeDelta is its
    // whole size and the rect's minimum is its offset from the parent's corner.
    t->anchorMin = t->anchorMax = t->pivot = glm::vec2(0.0f);
    t->anchoredPosition = rect.min();
    t->sizeDelta = rect.size();
    return object;
}

platform::Text* Label(GameObject* parent, const std::string& name, platform::Rect rect,
                      const std::string& text, float size) {
    auto* label = UiBox(parent, name, rect)->AddComponent<platform::Text>();
    label->fontSize = size;
    // Texts take no pointer hits, so a button's caption does not get in the way of the button
    // beneath it.
    label->raycastTarget = false;
    label->SetText(text);
    return label;
}

void BuildLobby(platform::Scene& scene) {
    // The parsed colours are dereferenced unchecked, here and below, so each string must be one
    // that FromHtml accepts.
    const platform::Color floor = *platform::Color::FromHtml("#DBCCB3");
    const platform::Color wall = *platform::Color::FromHtml("#F2EDE0");
    const platform::Color wood = *platform::Color::FromHtml("#8C6140");
    const platform::Color green = *platform::Color::FromHtml("#009E73");
    const platform::Color skin = *platform::Color::FromHtml("#F5CCA8");

    GameObject* camera = scene.CreateGameObject("Main Camera");
    camera->transform()->SetLocalPosition({0.0f, 11.0f, -9.0f});
    camera->transform()->SetLocalEulerAngles({50.0f, 0.0f, 0.0f});
    auto* view = camera->AddComponent<platform::Camera>();
    view->isMain = true;

    Mesh(scene.CreateGameObject("Floor"), MeshShape::Plane, {24, 1, 18}, floor);
    Mesh(scene.CreateGameObject("BackWall"), MeshShape::Box, {20, 2, 0.3f}, wall, {0, 1, 7});
    for (int r = 0; r < 4; ++r) {
        GameObject* room = scene.CreateGameObject("Room" + std::to_string(r));
        // Rooms stand 4 units apart, at x = -6, -2, 2 and 6.
        room->transform()->SetLocalPosition({-6.0f + 4.0f * static_cast<float>(r), 0.0f, 5.0f});
        Mesh(room, MeshShape::Box, {1.6f, 0.5f, 2.0f}, wood, {0, 0.25f, 0.8f});
        Mesh(room, MeshShape::Box, {1.5f, 0.12f, 1.9f}, wall, {0, 0.55f, 0.8f});
        Mesh(room, MeshShape::Box, {0.15f, 2.0f, 3.0f}, wall, {2, 1, 0.5f});
        // Its price over it, facing the camera.
        GameObject* tag = room->CreateChild("Price");
        tag->transform()->SetLocalPosition({0.0f, 2.5f, 0.0f});
        // Brings the canvas from text units down to the room's scale: 200 x 80 becomes 2 x 0.8
        // world units.
        tag->transform()->SetLocalScale(glm::vec3(0.01f));
        tag->AddComponent<platform::RectTransform>()->sizeDelta = {200.0f, 80.0f};
        tag->AddComponent<platform::Canvas>()->renderMode =
            platform::Canvas::RenderMode::WorldSpace;
        Label(tag, "Text", {-100, -40, 200, 80}, "客房 " + std::to_string(100 * (r + 1)), 48.0f);
    }
    for (int g = 0; g < 20; ++g) {
        GameObject* guest = scene.CreateGameObject("Guest" + std::to_string(g));
        auto* walker = guest->AddComponent<Walker>();
        // Centres run from x = -6 to 5.4 in steps of 0.6, far less than the circles' radius, so
        // the guests' paths overlap.
        walker->centre = {-6.0f + 0.6f * static_cast<float>(g), 0.0f, 0.0f};
        // Starting each guest one radian after the one before keeps them from moving in step.
        walker->phase = static_cast<float>(g);
        Mesh(guest, MeshShape::Capsule, {1.1f, 1.4f, 1.1f},
             *platform::Color::FromHtml(g % 2 ? "#E69F00" : "#CC79A7"), {0, 0.7f, 0})
            ->SetCastsShadow(true);
        Mesh(guest, MeshShape::Sphere, glm::vec3(0.42f), skin, {0, 1.55f, 0});
    }
    // Tops the scene up to 120 root objects, so the number of stacks depends on what was made
    // above: the camera, floor, back wall, 4 rooms and 20 guests are 27 roots, which leaves 93
    // stacks. Another root added earlier means one stack fewer. Children, such as the price tags,
    // do not count.
    for (int s = 0; static_cast<int>(scene.rootCount()) < 120; ++s) {
        GameObject* stack = scene.CreateGameObject("Cash" + std::to_string(s));
        // Rows of 24, the row number coming from integer division: stack 25 is second in the
        // second row, at x = -7.3, z = -3.5.
        stack->transform()->SetLocalPosition({-8.0f + 0.7f * static_cast<float>(s % 24), 0.0f,
                                              -3.0f - 0.5f * static_cast<float>(s / 24)});
        for (int b = 0; b < 6; ++b) {
            // Centres are 0.1 apart and the boxes 0.09 high, so a gap of 0.01 keeps the faces of
            // neighbours from coinciding.
            Mesh(stack, MeshShape::Box, {0.55f, 0.09f, 0.3f}, green,
                 {0, 0.05f + 0.1f * static_cast<float>(b), 0});
        }
    }
    GameObject* sparkle = scene.CreateGameObject("Sparkle");
    sparkle->transform()->SetLocalPosition({2.0f, 0.5f, 0.0f});
    sparkle->AddComponent<platform::ParticleBurst>()->SetCount(32);
    sparkle->AddComponent<Sparkler>();

    GameObject* hud = scene.CreateGameObject("Hud");
    hud->AddComponent<platform::RectTransform>();
    hud->AddComponent<platform::Canvas>()->referenceResolution = {1280.0f, 720.0f};
    // Alpha 0 leaves this image invisible although it covers half of the 1280 x 720 reference
    // area.
    UiBox(hud, "Joystick", {0, 0, 1280, 360})->AddComponent<platform::Image>()->color = {1, 1, 1,
                                                                                         0};
    auto* panel = UiBox(hud, "CashPanel", {20, 636, 230, 64})->AddComponent<platform::Image>();
    panel->color = {0.08f, 0.10f, 0.16f, 0.75f};
    Label(hud, "Cash", {90, 640, 160, 56}, "现金 <color=#F0E442>1.5k</color>", 34.0f);
    GameObject* bar = UiBox(hud, "Progress", {440, 650, 400, 40});
    auto* fill = bar->AddComponent<platform::Image>();
    fill->color = green;
    fill->type = platform::Image::Type::Filled;
    fill->SetFillAmount(0.45f);
    Label(hud, "Level", {600, 650, 120, 40}, "等级 3", 28.0f);
    for (int b = 0; b < 3; ++b) {
        // The boxes start at y = 30, 120 and 210 and are 70 high, leaving 20 between them.
        GameObject* button =
            UiBox(hud, "Button" + std::to_string(b), {1080, 30.0f + 90.0f * b, 170, 70});
        button->AddComponent<platform::Image>()->color = *platform::Color::FromHtml("#E69F00");
        button->AddComponent<platform::Button>();
        // The caption is a child of the button, so its rect starts at 0, 0 and matches the
        // button's size.
        Label(button, "Text", {0, 0, 170, 70},
              b == 0   ? "升级"
              : b == 1 ? "商店"
                       : "设置",
              36.0f)
            ->alignment = platform::TextAnchor::MiddleCenter;
    }
}

void BM_FrontEndFrame(benchmark::State& state) {
    std::unique_ptr<app::FrontEnd> frontEnd =
        bench::OpenBenchWindow(state, static_cast<int>(state.range(0)));
    if (!frontEnd) {
        return;
    }
    // Declared after the front end, so the world is destroyed first, while the front end still
    // exists.
    platform::World world;
    platform::EventSystem events;
    platform::Scene* scene = world.CreateScene("Lobby");
    BuildLobby(*scene);
    scene->MakeLive();

    app::BenchReport report;
    for (auto _ : state) {
        report = frontEnd->BenchRender(world, app::BenchLength::Seconds(6.0));
    }
    // BELLHOP_FRONTEND_SCREENSHOT=file.png keeps a picture of what was measured.
    if (const char* file = std::getenv("BELLHOP_FRONTEND_SCREENSHOT")) {
        // Draws one more frame after the timed loop, so the picture costs the measurement nothing;
        // it is saved after Render and before Present.
        frontEnd->HandleEvents();
        frontEnd->Render(world);
        frontEnd->SaveScreenshot(file);
        frontEnd->Present();
    }
    bench::CountFrames(state, report);
    state.counters["ui_items"] = report.UiItems;
}

// The scene walk alone: the lobby's meshes and particles into a render
// list, as every frame does before drawing. Needs no display.
void BM_CollectLobby(benchmark::State& state) {
    platform::World world;
    platform::Scene* scene = world.CreateScene("Lobby");
    BuildLobby(*scene);
    scene->MakeLive();
    world.Frame(1.0f / 60.0f);  // the sparkle is playing
    app::SceneRenderCollector collector;
    app::RenderList list;
    for (auto _ : state) {
        collector.Collect(world, list);
        // Keeps the compiler from dropping the collected list as an unused result.
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.counters["items"] = static_cast<double>(list.Size());
}

BENCHMARK(BM_CollectLobby)->Unit(benchmark::kMicrosecond);

// One iteration is already a run of many frames, so the library is kept from repeating it. The
// time it prints is for that whole run, not for a frame.
BENCHMARK(BM_FrontEndFrame)->Arg(0)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
