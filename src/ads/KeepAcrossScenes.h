#pragma once

namespace bellhop::platform {
class Component;
}

namespace bellhop::ads {

// Moves the component's root object to the world's persistent scene, so it
// outlives the launch scene. Called from Start: a scene still waking its
// roots must not lose one under its feet.
void KeepAcrossScenes(platform::Component& component);

}  // namespace bellhop::ads
