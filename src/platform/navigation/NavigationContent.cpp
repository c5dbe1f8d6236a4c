/*
 * Registers the navigation types under their name strings: four go in as components, while
 * NavMeshSettings goes in as a record because it is a plain struct that does not derive from
 * Component.
 */
#include "platform/PlatformComponents.h"
#include "platform/content/ContentRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"

namespace bellhop::platform {

void RegisterNavigationComponents(ContentRegistry& registry) {
    registry.RegisterComponent<NavMeshSurface>("NavMeshSurface");
    registry.RegisterComponent<NavMeshObstacle>("NavMeshObstacle");
    registry.RegisterComponent<NavMeshBuilder>("NavMeshBuilder");
    registry.RegisterComponent<NavMeshAgent>("NavMeshAgent");
    registry.RegisterRecord<NavMeshSettings>("NavMeshSettings");
}

}  // namespace bellhop::platform
