/*
 * Keeps a mounted folder in step with IndexedDB through Emscripten's IDBFS. Mount stores the ready
 * callback and starts a load; Persist starts a copy the other way. Both report back through the
 * exported bellhop_storage functions, which JavaScript calls with an error text, empty on success.
 * In builds without Emscripten, Mount calls ready at once and Persist does nothing.
 */
#include "platform/storage/BrowserStorage.h"

#include <string>
#include <utility>

#include "platform/LogSink.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace bellhop::platform {

#if defined(__EMSCRIPTEN__)

namespace {

std::function<void()>& ReadyCallback() {
    static std::function<void()> callback;
    return callback;
}

// Set from the start of a copy until its callback; meanwhile further Persist calls set
// g_persistAgain instead.
bool g_persisting = false;
bool g_persistAgain = false;
int g_persisted = 0;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void bellhop_storage_mounted(const char* error) {
    if (error != nullptr && *error != '\0') {
        LogSink::Write(LogLevel::Warning,
                       std::string("saved game: cannot read the browser's storage: ") + error);
    }
    // Emptied before the call, so the callback runs once and may itself call Mount without its new
    // callback being wiped.
    std::function<void()> ready = std::move(ReadyCallback());
    ReadyCallback() = nullptr;
    if (ready) {
        ready();
    }
}

EMSCRIPTEN_KEEPALIVE void bellhop_storage_persisted(const char* error) {
    // Cleared first: the Persist call below would otherwise find a copy under way and start
    // nothing.
    g_persisting = false;
    if (error != nullptr && *error != '\0') {
        LogSink::Write(LogLevel::Warning,
                       std::string("saved game: not kept in the browser's storage: ") + error);
    } else {
        ++g_persisted;
    }
    // Three requests during one copy lead to one more copy, even when this one failed.
    if (g_persistAgain) {
        g_persistAgain = false;
        BrowserStorage::Persist();
    }
}

}  // extern "C"

void BrowserStorage::Mount(const std::filesystem::path& folder, std::function<void()> ready) {
    // Stored before the script runs, because a mount error reports back before EM_ASM returns.
    ReadyCallback() = std::move(ready);
    // clang-format off
    EM_ASM({
        const folder = UTF8ToString($0);
        const report = (error) => {
            const text = error ? String(error) : "";
            const pointer = allocateUTF8(text);
            Module._bellhop_storage_mounted(pointer);
            _free(pointer);
        };
        try {
            FS.mkdirTree(folder);
            FS.mount(IDBFS, {}, folder);
        } catch (error) {
            report(error);
            return;
        }
        FS.syncfs(true, report);
    }, folder.c_str());
    // clang-format on
}

void BrowserStorage::Persist() {
    if (g_persisting) {
        g_persistAgain = true;
        return;
    }
    g_persisting = true;
    // clang-format off
    EM_ASM({
        FS.syncfs(false, (error) => {
            const pointer = allocateUTF8(error ? String(error) : "");
            Module._bellhop_storage_persisted(pointer);
            _free(pointer);
        });
    });
    // clang-format on
}

int BrowserStorage::PersistedCount() {
    return g_persisted;
}

bool BrowserStorage::IsPersisting() {
    return g_persisting;
}

#else

void BrowserStorage::Mount(const std::filesystem::path&, std::function<void()> ready) {
    if (ready) {
        ready();
    }
}

void BrowserStorage::Persist() {}

int BrowserStorage::PersistedCount() {
    return 0;
}

bool BrowserStorage::IsPersisting() {
    return false;
}

#endif

}  // namespace bellhop::platform
