/*
 * Places the guide's markers in the world and switches them on and off, keeping no record of what
 * it shows beyond the scene objects themselves. Each Show call sets position and text before it
 * activates the part, so a marker never appears at its old place. Positions are worked out afresh
 * from the arguments, so the caller has to repeat the call for a marker to move. A part left unset
 * in the scene is skipped, and the others still work.
 */
#include "level/guide/GuideView.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

namespace bellhop::level {

void GuideView::Describe(platform::TypeBuilder<GuideView>& t) {
    t.Field("_arrow", &GuideView::_arrow);
    t.Field("_label", &GuideView::_label);
    t.Field("_labelText", &GuideView::_labelText);
    t.Field("_pointer", &GuideView::_pointer);
    t.Field("_highlight", &GuideView::_highlight);
    t.Field("_reason", &GuideView::_reason);
    t.Field("_reasonText", &GuideView::_reasonText);
}

// Compares with the object's own active flag first, so calling this every frame touches the object
// only on a real change.
void GuideView::SetShown(platform::Transform* part, bool shown) {
    if (part && part->gameObject()->activeSelf() != shown) {
        part->gameObject()->SetActive(shown);
    }
}

// Sets the text only when it differs, which makes repeated calls with the same line cheap.
void GuideView::SetLine(platform::Text* text, std::string_view line) {
    if (text && text->text() != line) {
        text->SetText(line);
    }
}

void GuideView::ShowArrow(const glm::vec3& spot, std::string_view line, float time) {
    if (_arrow) {
        // A slow bob and turn, so that it reads as a marker and not a prop.
        const float bob = 0.25f * std::sin(time * 4.0f);
        // The bob is added to the spot and not to the last position, so it can't drift: the height
        // stays between 0.75 and 1.25 above the spot.
        _arrow->SetPosition(spot + glm::vec3(0.0f, kArrowHeight + bob, 0.0f));
        // A quarter turn per second, wrapped to stay below 360 degrees: at time 5 the angle is
        // 450, set as 90.
        _arrow->SetEulerAngles(glm::vec3(0.0f, std::fmod(time * 90.0f, 360.0f), 0.0f));
    }
    if (_label) {
        _label->SetPosition(spot + glm::vec3(0.0f, kLabelHeight, 0.0f));
    }
    SetLine(_labelText, line);
    SetShown(_arrow, true);
    SetShown(_label, true);
}

// The text stays as it was, so ArrowLine still returns the last line while the arrow is hidden.
void GuideView::HideArrow() {
    SetShown(_arrow, false);
    SetShown(_label, false);
}

bool GuideView::ArrowShown() const {
    return _arrow && _arrow->gameObject()->activeSelf();
}

std::string_view GuideView::ArrowLine() const {
    return _labelText ? std::string_view(_labelText->text()) : std::string_view();
}

void GuideView::ShowPointer(const glm::vec3& player, const glm::vec3& spot) {
    if (!_pointer) {
        return;
    }
    // Only the direction on the floor counts; a height difference would tilt the offset and
    // shorten it.
    glm::vec3 way = spot - player;
    way.y = 0.0f;
    const float length = glm::length(way);
    // Standing on the spot gives no direction, and the division below would be by nearly zero.
    if (length < 1e-3f) {
        HidePointer();
        return;
    }
    way /= length;
    _pointer->SetPosition(player + way * 1.3f + glm::vec3(0.0f, 0.06f, 0.0f));
    // x comes before z because yaw 0 faces +z. With the player at the origin and the spot at (3,
    // 0, 4), way is (0.6, 0, 0.8), the chevron sits at (0.78, 0.06, 1.04) and turns about 37
    // degrees.
    _pointer->SetEulerAngles(glm::vec3(0.0f, glm::degrees(std::atan2(way.x, way.z)), 0.0f));
    SetShown(_pointer, true);
}

void GuideView::HidePointer() {
    SetShown(_pointer, false);
}

void GuideView::ShowHighlight(const glm::vec3& player, float pulse) {
    if (!_highlight) {
        return;
    }
    _highlight->SetPosition(player + glm::vec3(0.0f, 0.05f, 0.0f));
    // Pulse 0 gives the ring its plain size and pulse 1 gives 1.35 times that, across the floor
    // only.
    const float scale = 1.0f + 0.35f * pulse;
    _highlight->SetLocalScale(glm::vec3(scale, 1.0f, scale));
    SetShown(_highlight, true);
}

void GuideView::HideHighlight() {
    SetShown(_highlight, false);
}

void GuideView::ShowReason(const glm::vec3& spot, std::string_view line) {
    if (_reason) {
        _reason->SetPosition(spot + glm::vec3(0.0f, kReasonHeight, 0.0f));
    }
    SetLine(_reasonText, line);
    SetShown(_reason, true);
}

void GuideView::HideReason() {
    SetShown(_reason, false);
}

bool GuideView::ReasonShown() const {
    return _reason && _reason->gameObject()->activeSelf();
}

std::string_view GuideView::ReasonLine() const {
    return _reasonText ? std::string_view(_reasonText->text()) : std::string_view();
}

}  // namespace bellhop::level
