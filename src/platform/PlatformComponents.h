#pragma once

namespace bellhop::platform {

class ContentRegistry;

// Registers the platform's components, and the value types their fields
// hold, with the game's content registry at start-up. One call per area,
// and RegisterPlatformComponents for all of them (MeshRenderer included).
// Content files name each type by its C++ name and each field by its C++
// member name.
void RegisterPlatformComponents(ContentRegistry& registry);

// NavMeshSurface, NavMeshObstacle, NavMeshBuilder, NavMeshAgent; the value
// NavMeshSettings.
void RegisterNavigationComponents(ContentRegistry& registry);
// Animator.
void RegisterAnimationComponents(ContentRegistry& registry);
// ParticleBurst.
void RegisterParticleComponents(ContentRegistry& registry);
// TweenRunner.
void RegisterTweenComponents(ContentRegistry& registry);
// BridgeDispatcher.
void RegisterBridgeComponents(ContentRegistry& registry);
// Camera.
void RegisterCameraComponents(ContentRegistry& registry);
// Canvas, RectTransform, the graphics, the widgets, the layout controllers,
// CanvasGroup, RectMask2D, ScrollRect; the values Rect and RectOffset.
void RegisterUiComponents(ContentRegistry& registry);

}  // namespace bellhop::platform
