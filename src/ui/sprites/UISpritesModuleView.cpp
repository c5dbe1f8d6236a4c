/*
 * Turns gains into timed launches of pooled sprites. ShowParticles launches the first sprite and
 * queues the rest, Update launches those as their waits run out, and OnMoveComplete reports each
 * landing, returns the sprite to the pool and compares arrivals with the total. Overlapping bursts
 * share both counters, which go back to zero at the common end or in Clear.
 */
#include "ui/sprites/UISpritesModuleView.h"

#include <glm/geometric.hpp>

#include "core/ActionExtentions.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "ui/sprites/SpriteView.h"
#include "uikit/ComponentPoolFactory.h"

namespace bellhop::ui {

namespace {
// A uniformly random point inside the unit sphere.
glm::vec3 InsideUnitSphere(platform::Random& random) {
    for (;;) {
        const glm::vec3 p(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                          random.Range(-1.0f, 1.0f));
        // Points are drawn from the enclosing cube and redrawn when outside the sphere, which
        // keeps them even: (1, 1, 0) gives 2 and is rejected, (0.5, 0.5, 0.5) gives 0.75 and is
        // kept.
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}
}  // namespace

void UISpritesModuleView::Describe(platform::TypeBuilder<UISpritesModuleView>& t) {
    t.Field("_progressSprite", &UISpritesModuleView::_progressSprite);
    t.Field("_progressSpritePool", &UISpritesModuleView::_progressSpritePool);
}

void UISpritesModuleView::ShowParticles(int32_t count, const glm::vec3& startPosition) {
    if (count < 1) {
        return;
    }
    // Raised before Launch, which can report an arrival at once: a gain of 1 must compare 1
    // arrival with a total of 1, or its end would go unreported.
    _count += count;
    // The first sprite leaves at once, the next ones after each wait.
    _bursts.push_back(Burst{count - 1, startPosition, _spawnDelay});
    Launch(startPosition);
}

int32_t UISpritesModuleView::Waiting() const {
    int32_t waiting = 0;
    for (const Burst& burst : _bursts) {
        waiting += burst.left;
    }
    return waiting;
}

void UISpritesModuleView::Update() {
    if (_bursts.empty()) {
        return;
    }
    const float dt = platform::Time::DeltaTime();
    // Launching may report an arrival at once (no sprite to show), whose
    // handlers may start another burst: walk by index over a snapshot size.
    const size_t bursts = _bursts.size();
    for (size_t i = 0; i < bursts && i < _bursts.size(); ++i) {
        _bursts[i].untilNext -= dt;
        // Adding the delay instead of resetting it carries a long frame's overshoot forward. With
        // two left and 0.1 s to wait, a 0.25 s frame goes to -0.15, launches, goes to -0.05,
        // launches again and ends at 0.05. The index is checked again because a handler may have
        // cleared the list.
        while (i < _bursts.size() && _bursts[i].left > 0 && _bursts[i].untilNext <= 0.0f) {
            _bursts[i].left -= 1;
            _bursts[i].untilNext += _spawnDelay;
            Launch(_bursts[i].start);
        }
    }
    // Finished bursts are removed only after the walk, so the indexes above stay valid.
    std::erase_if(_bursts, [](const Burst& burst) { return burst.left == 0; });
}

void UISpritesModuleView::Launch(const glm::vec3& startPosition) {
    SpriteView* sprite = _progressSpritePool ? _progressSpritePool->Get<SpriteView>() : nullptr;
    if (!sprite) {
        // Nothing to show: the point still counts.
        OnMoveComplete(nullptr);
        return;
    }
    platform::Transform* moved = sprite->transform();
    // A reused sprite still has the place and size of its last flight, so both are reset before
    // the tweens start from them.
    moved->SetPosition(startPosition);
    moved->SetLocalScale(glm::vec3(0.0f));
    const glm::vec3 popOut =
        startPosition + InsideUnitSphere(platform::Random::Global()) * _spriteRadius;
    const glm::vec3 target = _progressSprite ? _progressSprite->position() : startPosition;
    sprite->DoIntroAnimation(popOut, target);
    sprite->ON_MOVE_COMPLETE().Add(this, &UISpritesModuleView::OnMoveComplete);
}

void UISpritesModuleView::Clear() {
    _bursts.clear();
    _displayed = 0;
    _count = 0;
    if (!_progressSpritePool) {
        return;
    }
    if (platform::Transform* content = _progressSpritePool->Content()) {
        for (int i = 0; i < content->childCount(); ++i) {
            platform::Transform* child = content->GetChild(i);
            if (auto* sprite = child->gameObject()->GetComponent<SpriteView>()) {
                // Detached and stopped before the pool parks it, so no leftover tween reports an
                // arrival against the counters reset above.
                sprite->ON_MOVE_COMPLETE().Remove(this, &UISpritesModuleView::OnMoveComplete);
                platform::Tween::Kill(child);
            }
        }
    }
    _progressSpritePool->ReleaseAllInstances();
}

void UISpritesModuleView::OnMoveComplete(SpriteView* sprite) {
    if (sprite) {
        // The subscription lasts for one flight; Launch attaches it again when the pool hands this
        // sprite out anew.
        sprite->ON_MOVE_COMPLETE().Remove(this, &UISpritesModuleView::OnMoveComplete);
    }
    core::ActionExtentions::SafeInvoke(_onOneFinished);
    if (sprite && _progressSpritePool) {
        _progressSpritePool->Release(sprite);
    }
    _displayed += 1;
    if (_displayed == _count && Waiting() == 0) {
        // Copied and reset before the event, so a handler that starts a new gain counts from zero.
        const int32_t arrived = _displayed;
        _displayed = 0;
        _count = 0;
        core::ActionExtentions::SafeInvoke(_onAllFinished, arrived);
    }
}

}  // namespace bellhop::ui
