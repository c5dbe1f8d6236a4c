// Costs of building objects from content: a prefab instance, a clone of a
// live tree (what pools do), and a whole hotel-sized scene.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/PlatformContent.h"
#include "platform/content/Resources.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace {

using namespace bellhop::platform;

// A component whose fields give each build three kinds of value to fill in: one reference to
// another object, a list of references, and a plain number.
class FigureView : public Component {
public:
    // The field names must match the keys written into Figure.json below, where "_body" names the
    // child Part0 and "_hands" names Part1 and Part2.
    static void Describe(TypeBuilder<FigureView>& t) {
        t.Field("_body", &FigureView::_body);
        t.Field("_hands", &FigureView::_hands);
        t.Field("_speed", &FigureView::_speed);
    }
    Transform* _body = nullptr;
    std::vector<Transform*> _hands;
    float _speed = 0.0f;
};

// A figure of a root, a view and eight primitives; a scene of 50 of them.
class Content {
public:
    Content() {
        // The process id keeps two runs at once from sharing a folder.
        _root = std::filesystem::temp_directory_path() /
                ("bellhop-bench-" + std::to_string(::getpid())) / "content";
        std::filesystem::create_directories(_root / "prefabs");
        std::filesystem::create_directories(_root / "scenes");
        std::string parts;
        for (int i = 0; i < 8; ++i) {
            // The comma goes before every part but the first, so the joined text is a valid JSON
            // array without a trailing comma.
            parts += std::string(i ? "," : "") + R"({"name": "Part)" + std::to_string(i) +
                     R"(", "position": [0, 1, 0], "components": [{"type": "MeshRenderer",
                     "shape": "capsule", "color": "#3366cc", "size": [0.3, 0.6, 0.3]}]})";
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any benchmark loads it.
        std::ofstream(_root / "prefabs/Figure.json") << R"({"name": "Figure", "components": [
            {"type": "FigureView", "_body": "Part0", "_hands": ["Part1", "Part2"], "_speed": 3}],
            "children": [)" + parts + "]}";
        std::string figures;
        for (int i = 0; i < 50; ++i) {
            figures += std::string(i ? "," : "") + R"({"prefab": "prefabs/Figure", "name": "F)" +
                       std::to_string(i) + R"(", "position": [1, 0, 2]})";
        }
        std::ofstream(_root / "scenes/Crowd.json") << R"({"objects": [)" + figures + "]}";
        // These counts must match the Arg values of BM_LoadSceneOfEmptyObjects, which makes the
        // scene name from its argument: 100000 reads scenes/Empty100000.json.
        for (int count : {100000, 200000}) {
            std::string empty;
            for (int i = 0; i < count; ++i) {
                empty += std::string(i ? "," : "") + R"({"name": "E)" + std::to_string(i) + R"("})";
            }
            std::ofstream(_root / ("scenes/Empty" + std::to_string(count) + ".json"))
                << R"({"objects": [)" + empty + "]}";
        }
        RegisterPlatformContentComponents(registry);
        registry.RegisterComponent<FigureView>("FigureView");
        Resources::SetRegistry(&registry);
        Resources::SetRoot(_root);
    }
    // The root ends in "content", so its parent, the folder named after the process, is what has
    // to go.
    ~Content() { std::filesystem::remove_all(_root.parent_path()); }

    ContentRegistry registry;

private:
    std::filesystem::path _root;
};

// The files are written and the registry set on the first call only; later calls return the same
// object, which lives until the program exits. Each benchmark calls this before its loop, so the
// set-up is never timed.
Content& Shared() {
    static Content content;
    return content;
}

void BM_InstantiatePrefab(benchmark::State& state) {
    Shared();
    Prefab figure = Resources::LoadPrefab("prefabs/Figure");
    for (auto _ : state) {
        // The instance is destroyed at the end of each pass, so the figure includes tearing it
        // down.
        auto object = ContentLoader::BuildPrefab(figure);
        benchmark::DoNotOptimize(object.get());
    }
}
BENCHMARK(BM_InstantiatePrefab);

void BM_CloneLiveTree(benchmark::State& state) {
    Shared();
    auto original = ContentLoader::BuildPrefab(Resources::LoadPrefab("prefabs/Figure"));
    for (auto _ : state) {
        auto clone = ContentLoader::Clone(*original);
        benchmark::DoNotOptimize(clone.get());
    }
}
BENCHMARK(BM_CloneLiveTree);

void BM_BuildSceneOf50Figures(benchmark::State& state) {
    Shared();
    for (auto _ : state) {
        // Each pass makes 50 figures of a root and eight parts, 450 objects in all.
        auto roots = ContentLoader::BuildScene("Crowd");
        benchmark::DoNotOptimize(roots.data());
    }
}
BENCHMARK(BM_BuildSceneOf50Figures);

// Reading and building a scene of that many empty objects from its file:
// loading is linear, so 200,000 take about twice the time of 100,000.
void BM_LoadSceneOfEmptyObjects(benchmark::State& state) {
    Shared();
    const std::string scene = "Empty" + std::to_string(state.range(0));
    for (auto _ : state) {
        // Dropping the loaded resources inside the timed loop makes each pass start from the file
        // again.
        Resources::UnloadAll();
        auto roots = ContentLoader::BuildScene(scene);
        benchmark::DoNotOptimize(roots.data());
    }
}
BENCHMARK(BM_LoadSceneOfEmptyObjects)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
