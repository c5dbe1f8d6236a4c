#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "core/BehaviourComponent.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
class Text;
class Transform;
}  // namespace bellhop::platform

namespace bellhop::level {

// What the guide shows in the world (on the game view's object, all set in
// the scene): the arrow bobbing over the next useful spot with its line of
// text, a chevron on the floor beside the player pointing the way when the
// spot is far, the ring that marks the player at the start of play, and the
// tag over a spot that waits, saying why. It only shows; the guide module
// decides what and where.
class GuideView : public core::BehaviourComponent {
public:
    static void Describe(platform::TypeBuilder<GuideView>& t);

    // The arrow and its line over a spot; `time` drives the bobbing.
    void ShowArrow(const glm::vec3& spot, std::string_view line, float time);
    void HideArrow();
    bool ArrowShown() const;
    // The line shown under the arrow.
    std::string_view ArrowLine() const;

    // The floor chevron a step from the player, pointing at the spot.
    void ShowPointer(const glm::vec3& player, const glm::vec3& spot);
    void HidePointer();

    // The start ring around the player; `pulse` in [0, 1] grows and fades it.
    void ShowHighlight(const glm::vec3& player, float pulse);
    void HideHighlight();

    // The waiting spot's tag, over the spot.
    void ShowReason(const glm::vec3& spot, std::string_view line);
    void HideReason();
    bool ReasonShown() const;
    std::string_view ReasonLine() const;

    // How high over the spot the arrow's tip floats, and the tag.
    static constexpr float kArrowHeight = 1.0f;
    static constexpr float kLabelHeight = 5.6f;
    static constexpr float kReasonHeight = 0.0f;

private:
    static void SetShown(platform::Transform* part, bool shown);
    static void SetLine(platform::Text* text, std::string_view line);

    platform::Transform* _arrow = nullptr;
    platform::Transform* _label = nullptr;
    platform::Text* _labelText = nullptr;
    platform::Transform* _pointer = nullptr;
    platform::Transform* _highlight = nullptr;
    platform::Transform* _reason = nullptr;
    platform::Text* _reasonText = nullptr;
};

}  // namespace bellhop::level
