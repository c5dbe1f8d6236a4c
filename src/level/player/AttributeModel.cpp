/*
 * Builds an attribute from its shared config and one character's addition.
 */
#include "level/player/AttributeModel.h"

#include "records/config/AttributeConfig.h"

namespace bellhop::level {

// A nominal 5 with an addition of 1.5 gives a Value of 6.5.
AttributeModel::AttributeModel(const game::AttributeConfig& config, float addValue)
    : Label(config.LabelKey),
      Type(config.Type),
      Icon(config.Icon),
      NominalValue(config.NominalValue),
      AddValue(addValue),
      Value(config.NominalValue + addValue) {}

}  // namespace bellhop::level
