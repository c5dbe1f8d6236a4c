/*
 * Starting this component loads "Gameplay" in Single mode; Describe adds nothing to the type
 * builder.
 */
#include "app/LaunchSceneLoader.h"

#include "platform/content/SceneManager.h"

namespace bellhop::app {

void LaunchSceneLoader::Describe(platform::TypeBuilder<LaunchSceneLoader>&) {}

void LaunchSceneLoader::Start() {
    platform::SceneManager::LoadScene("Gameplay", platform::LoadSceneMode::Single);
}

}  // namespace bellhop::app
