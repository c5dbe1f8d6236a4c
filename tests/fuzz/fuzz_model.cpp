// The saved game's "model" record, as it is read back from the store: any
// text either reads or is refused with a ContentError (the game then keeps
// the text aside and starts afresh); nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/BellhopError.h"
#include "platform/storage/JsonRecords.h"
#include "records/GameModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bellhop::game::GameModel model;
    try {
        bellhop::platform::JsonRecords::FromText(text, model, "model");
    } catch (const bellhop::platform::ContentError&) {
        return 0;
    }
    // What was read writes back and reads again to the same record.
    const std::string again = bellhop::platform::JsonRecords::ToText(model);
    bellhop::game::GameModel reread;
    bellhop::platform::JsonRecords::FromText(again, reread, "model");
    if (bellhop::platform::JsonRecords::ToText(reread) != again) {
        __builtin_trap();
    }
    return 0;
}
