#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "core/BehaviourComponent.h"
#include "core/Event.h"
#include "core/OneListener.h"

namespace bellhop::platform {
class Random;
class Transform;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

class ComponentPoolFactory;
class SpriteView;

// The progress sprites' view, on the game view's object: it launches the
// sprites of each progress gain one every 0.1 s from where the gain
// happened, and reports every arrival at the progress target and the end of
// all flights.
//
// Gains may overlap: a second burst launches alongside the first, every
// arriving sprite is reported once, and the end is reported only after the
// last sprite of every burst has arrived, with the number that arrived.
class UISpritesModuleView : public core::BehaviourComponent {
public:
    using OneListener = core::OneListener<>;
    using AllListener = core::OneListener<int32_t>;

    static constexpr float _spawnDelay = 0.1f;
    // Screen units: how far from the start the sprites pop out.
    static constexpr float _spriteRadius = 325.0f;

    static void Describe(platform::TypeBuilder<UISpritesModuleView>& t);

    core::Event<OneListener> ON_ONE_FINISHED() { return core::Event<OneListener>(_onOneFinished); }
    core::Event<AllListener> ON_ALL_FINISHED() { return core::Event<AllListener>(_onAllFinished); }

    // Launches count sprites from a screen position: the first now, the
    // others 0.1 s apart.
    void ShowParticles(int32_t count, const glm::vec3& startPosition);
    void OnMoveComplete(SpriteView* sprite);

    // Sprites of the current bursts that have arrived, and that there are.
    int32_t Displayed() const { return _displayed; }
    int32_t Count() const { return _count; }
    // Sprites still to be launched.
    int32_t Waiting() const;

    // Ends every burst: sprites in the air are stopped and parked, those
    // not launched yet never leave, and nothing more is reported.
    void Clear();

    void SetProgressSprite(platform::Transform* target) { _progressSprite = target; }
    void SetPool(ComponentPoolFactory* pool) { _progressSpritePool = pool; }

protected:
    void Update() override;

private:
    struct Burst {
        int32_t left = 0;
        glm::vec3 start{0.0f};
        float untilNext = 0.0f;
    };

    void Launch(const glm::vec3& startPosition);

    OneListener _onOneFinished;
    AllListener _onAllFinished;
    platform::Transform* _progressSprite = nullptr;
    ComponentPoolFactory* _progressSpritePool = nullptr;
    int32_t _displayed = 0;
    int32_t _count = 0;
    std::vector<Burst> _bursts;
};

}  // namespace bellhop::ui
