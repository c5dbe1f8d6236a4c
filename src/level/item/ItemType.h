#pragma once

#include <cstdint>

#include "utilities/EnumNames.h"

namespace bellhop::level {

// What an interaction spot is for. The value comes from the spot's view, set
// by the designers.
enum class ItemType : int32_t {
    None = 0,
    // A dirty room's cleaning spot.
    Clean = 1,
    // A cash pile's collection spot.
    CashPile = 2,
    // A place's buy-or-upgrade spot.
    BuyUpdate = 3,
    // A reception desk spot.
    ReceptionDesk = 4,
    // Where supplies are delivered: an empty toilet cabin, the utility bin.
    DropInventory = 5,
    // The elevator spot that opens the hotels screen.
    ShowHud = 6,
    // A utility room supply spot.
    GetInventory = 7,
};

}  // namespace bellhop::level

BELLHOP_ENUM_NAMES(bellhop::level::ItemType, None, Clean, CashPile, BuyUpdate, ReceptionDesk,
                   DropInventory, ShowHud, GetInventory)
