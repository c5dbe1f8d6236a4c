/*
 * Moves child transforms according to the states of a controller. Binding looks up the parts,
 * stores their rest poses and fills the layers; each update then advances the layer times, blends
 * the sampled clips into a working pose per part and writes that pose out. Binding happens once
 * per controller, at waking or at the first call that needs it, and setting another controller
 * starts it over.
 */
#include "platform/animation/Animator.h"

#include <algorithm>

#include "platform/LogSink.h"
#include "platform/Time.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimatorController.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bellhop::platform {

void Animator::Describe(TypeBuilder<Animator>& t) {
    // Loaded at wake-up, like a path set in code before then.
    t.Field("_controllerPath", &Animator::_controllerPath);
    t.Field("_speed", &Animator::_speed);
}

namespace {

// GetCurrentStateName returns a reference, so its empty answer needs a string that outlives the
// call.
const std::string kNoState;

}  // namespace

void Animator::SetControllerPath(std::string path) {
    _controllerPath = std::move(path);
    if (isAwake() && !_controllerPath.empty()) {
        SetController(&AnimationLibrary::Controller(_controllerPath));
    }
}

void Animator::SetController(const AnimatorController* controller) {
    // Must run while _parts still lists the old parts. Bind takes the current local pose as the
    // rest pose, so without this step the new controller would build on whatever pose the old one
    // left.
    RestoreRest();
    _controller = controller;
    _bound = false;
    _parts.clear();
    _trackParts.clear();
    _layers.clear();
    if (isAwake()) {
        EnsureBound();
    }
}

void Animator::Awake() {
    // A controller given directly before waking wins over the path. If it was already bound by
    // then, EnsureBound changes nothing and a state played before waking carries on.
    if (!_controller && !_controllerPath.empty()) {
        _controller = &AnimationLibrary::Controller(_controllerPath);
    }
    EnsureBound();
}

void Animator::CheckContent(std::span<GameObject* const> /*sceneRoots*/) const {
    if (!_controllerPath.empty()) {
        AnimationLibrary::Controller(_controllerPath);
    }
}

bool Animator::EnsureBound() {
    if (!_bound && _controller) {
        Bind();
    }
    return _bound;
}

void Animator::Bind() {
    // Set before the lookup and whatever it finds, so a missing part is warned about once per
    // binding and not every frame.
    _bound = true;
    GameObject* self = gameObject();
    const std::vector<std::string>& paths = _controller->parts();
    // Maps each controller path to its index in _parts. With three paths of which the second is
    // not found, it ends up as 0, -1, 1.
    std::vector<int32_t> partOfPath(paths.size(), -1);
    for (size_t i = 0; i < paths.size(); ++i) {
        GameObject* part = self ? self->Find(paths[i]) : nullptr;
        if (!part || part == self) {
            Warn("no part \"" + paths[i] + "\" for " + _controller->source());
            continue;
        }
        Transform* t = part->transform();
        partOfPath[i] = static_cast<int32_t>(_parts.size());
        _parts.push_back(
            {t, t->localPosition(), t->localRotation(), t->localPosition(), t->localRotation()});
    }
    for (const AnimatorController::State& state : _controller->states()) {
        std::vector<int32_t>& tracks = _trackParts.emplace_back();
        for (const AnimationClip::Track& track : state.clip.tracks()) {
            // The controller's constructor collects the part of every track into parts(), so the
            // search finds an entry and the index stays in range.
            const auto at = std::find(paths.begin(), paths.end(), track.part) - paths.begin();
            tracks.push_back(partOfPath[static_cast<size_t>(at)]);
        }
    }
    for (const AnimatorController::Layer& layer : _controller->layers()) {
        _layers.push_back({layer.defaultState, 0.0f, layer.weight});
    }
}

void Animator::RestoreRest() {
    for (const Part& part : _parts) {
        part.transform->SetLocalPosition(part.restPosition);
        part.transform->SetLocalRotation(part.restRotation);
    }
}

bool Animator::ValidLayer(int32_t layer) const {
    return layer >= 0 && layer < static_cast<int32_t>(_layers.size());
}

void Animator::Play(std::string_view state, int32_t layer, float normalizedTime) {
    PlayAt(state, layer, normalizedTime, true);
}

void Animator::PlayInFixedTime(std::string_view state, int32_t layer, float fixedTime) {
    PlayAt(state, layer, fixedTime, false);
}

void Animator::Warn(const std::string& problem) const {
    LogSink::Write(LogLevel::Warning,
                   "Animator on " + (gameObject() ? gameObject()->Path() : "?") + ": " + problem);
}

void Animator::PlayAt(std::string_view state, int32_t layer, float time, bool normalized) {
    // Layers exist only after binding, so this has to come before the layer check. Before waking,
    // a path alone does not count as a controller, since nothing has loaded it yet.
    if (!EnsureBound()) {
        Warn("no controller to play \"" + std::string(state) + "\"");
        return;
    }
    const int32_t index = _controller->FindState(state);
    if (index < 0) {
        Warn("no state \"" + std::string(state) + "\" in " + _controller->source());
        return;
    }
    if (!ValidLayer(layer)) {
        Warn("no layer " + std::to_string(layer) + " in " + _controller->source());
        return;
    }
    const AnimationClip& clip = _controller->states()[static_cast<size_t>(index)].clip;
    Layer& playing = _layers[static_cast<size_t>(layer)];
    playing.state = index;
    // A normalized 0.5 in a clip of 0.8 seconds is stored as 0.4 seconds. Playing the state that
    // is already on the layer restarts it at the given time; the layer's weight stays as it was.
    playing.time = normalized ? time * clip.length() : time;
}

void Animator::Update() {
    if (!EnsureBound()) {
        return;
    }
    Advance(Time::DeltaTime());
    if (posesAppliedEachFrame) {
        ApplyPose();
    }
}

void Animator::Update(float deltaTime) {
    if (!EnsureBound()) {
        return;
    }
    Advance(deltaTime);
    ApplyPose();
}

void Animator::Advance(float deltaTime) {
    for (Layer& layer : _layers) {
        if (layer.state >= 0) {
            // The stored time is not wrapped; ClipTime does that when the pose is sampled. At 1.0
            // seconds, a clip of 0.8 seconds is sampled at 0.2 if it loops and at 0.8 if not.
            layer.time += deltaTime * _speed;
        }
    }
}

void Animator::ApplyPose() {
    // Starting from rest on each call keeps blends from piling up over frames, and brings a part
    // back to rest once no playing clip moves it.
    for (Part& part : _parts) {
        part.position = part.restPosition;
        part.rotation = part.restRotation;
    }
    for (const Layer& layer : _layers) {
        if (layer.state < 0 || layer.weight <= 0.0f) {
            continue;
        }
        const AnimationClip& clip = _controller->states()[static_cast<size_t>(layer.state)].clip;
        const std::vector<int32_t>& trackParts = _trackParts[static_cast<size_t>(layer.state)];
        const AnimationClip::Pose& sampled = clip.SamplePose(clip.ClipTime(layer.time));
        const auto& tracks = clip.tracks();
        for (size_t i = 0; i < tracks.size(); ++i) {
            if (trackParts[i] < 0) {
                continue;
            }
            Part& part = _parts[static_cast<size_t>(trackParts[i])];
            const AnimationClip::Track& track = tracks[i];
            if (!track.rotation.empty()) {
                // The key's rotation is the right-hand factor, so it turns the part within its
                // rest frame; swapping the factors would turn it about the parent's axes.
                const glm::quat pose = part.restRotation * sampled.rotations[i];
                part.rotation =
                    layer.weight >= 1.0f ? pose : glm::slerp(part.rotation, pose, layer.weight);
            }
            if (!track.position.empty()) {
                const glm::vec3 pose = part.restPosition + sampled.offsets[i];
                // Moves from the result of the lower layers toward this layer's pose. With rest at
                // 0, layer 0 at offset 2 and weight 1 gives 2; layer 1 at offset 4 and weight 0.5
                // then gives 2 + (4 - 2) * 0.5 = 3.
                part.position = part.position + (pose - part.position) * layer.weight;
            }
        }
    }
    for (const Part& part : _parts) {
        part.transform->SetLocalPosition(part.position);
        part.transform->SetLocalRotation(part.rotation);
    }
}

void Animator::SetLayerWeight(int32_t layer, float weight) {
    // Binding first lets a weight be set before waking when the controller was given directly. The
    // getters are const and cannot bind, so until then they see no layers.
    EnsureBound();
    if (ValidLayer(layer)) {
        _layers[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
    }
}

float Animator::GetLayerWeight(int32_t layer) const {
    return ValidLayer(layer) ? _layers[static_cast<size_t>(layer)].weight : 0.0f;
}

const std::string& Animator::GetCurrentStateName(int32_t layer) const {
    // A valid layer also means _controller is set: only Bind adds layers, and SetController clears
    // them.
    if (!ValidLayer(layer) || _layers[static_cast<size_t>(layer)].state < 0) {
        return kNoState;
    }
    return _controller->states()[static_cast<size_t>(_layers[static_cast<size_t>(layer)].state)]
        .name;
}

float Animator::GetStateTime(int32_t layer) const {
    return ValidLayer(layer) ? _layers[static_cast<size_t>(layer)].time : 0.0f;
}

bool Animator::HasState(std::string_view state) const {
    return _controller && _controller->FindState(state) >= 0;
}

}  // namespace bellhop::platform
