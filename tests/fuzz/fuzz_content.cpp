// A content file as the game loads it: the bytes are the scene
// scenes/Fuzz.json, and, when they parse as JSON, a record file too. Next
// to it lies the game's own content (records, prefabs, sprites), so a
// scene may reference any of it. Every load either builds or is refused
// with a BellhopError naming what is wrong; nothing else may happen.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ContentTypes.h"
#include "platform/BellhopError.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/Resources.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"

namespace fs = std::filesystem;
using namespace bellhop::platform;

namespace {

ContentRegistry registry;
fs::path root;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bellhop::app::RegisterContentTypes(registry);
    root = fs::temp_directory_path() / ("bellhop-fuzz-content-" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    for (const char* folder : {"records", "prefabs", "sprites", "animations"}) {
        fs::create_directory_symlink(fs::path(BELLHOP_SOURCE_CONTENT) / folder, root / folder);
    }
    for (const char* file : {"GameConfig.json", "build.json", "ads.json"}) {
        fs::create_symlink(fs::path(BELLHOP_SOURCE_CONTENT) / file, root / file);
    }
    Resources::SetRoot(root);
    Resources::SetRegistry(&registry);
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(root / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc);
        out << text;
    }
    Resources::UnloadAll();
    std::vector<std::string> errors;
    ContentLoader::ValidateScene("Fuzz", errors);
    Resources::UnloadAll();
    try {
        std::vector<std::unique_ptr<GameObject>> roots = ContentLoader::BuildScene("Fuzz");
    } catch (const BellhopError&) {
    }
    Resources::UnloadAll();

    const Json document = Json::parse(text, nullptr, false);
    if (!document.is_discarded()) {
        try {
            const TypeInfo& type = ContentLoader::RecordType(document, "Fuzz.json", registry);
            if (type.canCreate()) {
                void* record = type.CreateObject();
                if (record) {
                    try {
                        ContentLoader::ReadRecord(document, record, type, "Fuzz.json", registry);
                    } catch (...) {
                        type.DestroyObject(record);
                        throw;
                    }
                    type.DestroyObject(record);
                }
            }
        } catch (const BellhopError&) {
        }
    }
    Resources::UnloadAll();
    return 0;
}
