/*
 * Fills the given registry with eight unit, inventory, camera and input components, each under a
 * string key equal to its class name. It only adds entries and creates no component itself.
 */
#include "level/player/RegisterPlayerComponents.h"

#include "level/camera/CameraController.h"
#include "level/inventory/InventoryView.h"
#include "level/unit/CleanerUnitView.h"
#include "level/unit/LoaderUnitView.h"
#include "level/unit/PlayerView.h"
#include "level/unit/UnitStaffView.h"
#include "level/unit/UnitView.h"
#include "platform/content/ContentRegistry.h"
#include "uikit/joystick/Joystick.h"

namespace bellhop::level {

void RegisterPlayerComponents(platform::ContentRegistry& registry) {
    registry.RegisterComponent<UnitView>("UnitView");
    registry.RegisterComponent<UnitStaffView>("UnitStaffView");
    registry.RegisterComponent<PlayerView>("PlayerView");
    registry.RegisterComponent<LoaderUnitView>("LoaderUnitView");
    registry.RegisterComponent<CleanerUnitView>("CleanerUnitView");
    registry.RegisterComponent<InventoryView>("InventoryView");
    registry.RegisterComponent<CameraController>("CameraController");
    // The key leaves out the namespace: the class is ui::Joystick, but content refers to it as
    // "Joystick".
    registry.RegisterComponent<ui::Joystick>("Joystick");
}

}  // namespace bellhop::level
