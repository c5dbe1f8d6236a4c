#pragma once

#include <cstdint>
#include <string>

#include "level/item/ItemController.h"

namespace bellhop::level {

class ItemToiletCabineView;

// A toilet cabin: it serves a number of visits and then needs toilet paper.
// The toilet block sets the stay time and the visit counters. Its view shows
// the spot's work state from construction on; the view must outlive the
// spot.
class ItemToiletController : public ItemController {
public:
    ItemToiletController(platform::Transform* transform, float radius, ItemType type,
                         ItemToiletCabineView* view, std::string id, int32_t area);
    ~ItemToiletController() override;

    // Whether a customer can use the cabin: it still has paper for a visit.
    bool IsAvailable() const { return VisitsCount < VisitsCountMax; }

    // The cabin's identifier, the key of its saved visit count.
    std::string ID;
    // Seconds a customer stays.
    float StayDuration = 0.0f;
    int32_t VisitsCount = 0;
    int32_t VisitsCountMax = 0;
    ItemToiletCabineView* View;
};

}  // namespace bellhop::level
