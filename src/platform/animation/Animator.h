#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class AnimatorController;
class Transform;

// Plays the states of an animator controller on the parts of a figure: the
// child objects its clips name by path under this object. Each layer plays
// one state; layer 0 is blended over the rest pose and every higher layer
// over the layers below, by its weight, on the parts its clip animates. The
// pose is sampled every frame in the per-frame hook; Update(0) applies it at
// once. Parts are found, and their rest poses remembered, when the animator
// wakes (or is first used); parts no clip animates are never touched, and
// parts the playing clips leave out stay at rest. Parts are children of the
// figure and live as long as the animator.
class Animator : public Component {
public:
    static void Describe(TypeBuilder<Animator>& t);

    // The controller by resource path (see AnimationLibrary), loaded at
    // wake-up; a broken controller or clip file throws ContentError.
    const std::string& controllerPath() const { return _controllerPath; }
    void SetControllerPath(std::string path);
    // A controller given directly (non-owning; it must outlive the animator).
    void SetController(const AnimatorController* controller);
    const AnimatorController* controller() const { return _controller; }

    // Plays a state on a layer from a point of its clip: normalized (0 is
    // the start, 1 the end of one pass) or in seconds. An unknown state or
    // layer is logged as a warning and changes nothing.
    void Play(std::string_view state, int32_t layer = 0, float normalizedTime = 0.0f);
    void PlayInFixedTime(std::string_view state, int32_t layer = 0, float fixedTime = 0.0f);

    // Advances the layers by deltaTime (times speed) and applies the pose now.
    void Update(float deltaTime);

    int32_t layerCount() const { return static_cast<int32_t>(_layers.size()); }
    // Layer weights are clamped to [0, 1]; a layer out of range reads 0.
    void SetLayerWeight(int32_t layer, float weight);
    float GetLayerWeight(int32_t layer) const;
    // The state a layer plays ("" for none or a layer out of range).
    const std::string& GetCurrentStateName(int32_t layer) const;
    // Seconds into the layer's state since it was played.
    float GetStateTime(int32_t layer) const;
    bool HasState(std::string_view state) const;

    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Loads the controller and its clips, as waking does.
    void CheckContent(std::span<GameObject* const> sceneRoots) const override;
    // Whether the per-frame hook puts the sampled pose on the parts. A run
    // that draws nothing turns it off: layer times and states still advance
    // every frame, and Update(deltaTime) called directly (Update(0) by
    // whoever needs a part where the clip puts it) still applies the pose.
    // On by default.
    static void SetPosesAppliedEachFrame(bool applied) { posesAppliedEachFrame = applied; }
    static bool PosesAppliedEachFrame() { return posesAppliedEachFrame; }

    // Sets the per-frame switch for a scope and puts it back after.
    class PosesScope {
    public:
        explicit PosesScope(bool applied) : _before(posesAppliedEachFrame) {
            posesAppliedEachFrame = applied;
        }
        PosesScope(const PosesScope&) = delete;
        PosesScope& operator=(const PosesScope&) = delete;
        ~PosesScope() { posesAppliedEachFrame = _before; }

    private:
        bool _before;
    };

protected:
    void Awake() override;
    void Update() override;

private:
    struct Part {
        Transform* transform;
        glm::vec3 restPosition;
        glm::quat restRotation;
        glm::vec3 position;
        glm::quat rotation;
    };
    struct Layer {
        int32_t state = -1;
        float time = 0.0f;
        float weight = 1.0f;
    };

    // Resolves the controller and finds the parts, once.
    bool EnsureBound();
    void Bind();
    void RestoreRest();
    void PlayAt(std::string_view state, int32_t layer, float time, bool normalized);
    void Advance(float deltaTime);
    void ApplyPose();
    bool ValidLayer(int32_t layer) const;
    void Warn(const std::string& problem) const;

    static inline bool posesAppliedEachFrame = true;

    // Settings.
    std::string _controllerPath;
    float _speed = 1.0f;

    // State.
    const AnimatorController* _controller = nullptr;
    bool _bound = false;
    std::vector<Part> _parts;
    // Per state, per track of its clip: the index into _parts, or -1.
    std::vector<std::vector<int32_t>> _trackParts;
    std::vector<Layer> _layers;
};

}  // namespace bellhop::platform
