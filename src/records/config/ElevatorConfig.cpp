/*
 * Registers the elevator's area and price; Area is listed here because the record does not derive
 * from EntityConfig.
 */
#include "records/config/ElevatorConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void ElevatorConfig::Describe(platform::TypeBuilder<ElevatorConfig>& t) {
    t.Field("Area", &ElevatorConfig::Area);
    t.Field("PricePurchase", &ElevatorConfig::PricePurchase);
}

}  // namespace bellhop::game
