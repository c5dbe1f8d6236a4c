/*
 * Builds the field path as one string and keeps a stack of its earlier lengths, so leaving a step
 * only cuts the string back.
 */
#include "platform/content/ContentLocation.h"

namespace bellhop::platform {

void ContentLocation::PushField(std::string_view name) {
    // The length is saved before the dot is added, so Pop drops both: after "Lvls" the mark is 4,
    // and "Lvls.CleaningTime" shrinks back to "Lvls".
    _marks.push_back(_fieldPath.size());
    if (!_fieldPath.empty()) {
        _fieldPath += '.';
    }
    _fieldPath += name;
}

void ContentLocation::PushIndex(size_t index) {
    _marks.push_back(_fieldPath.size());
    _fieldPath += '[';
    _fieldPath += std::to_string(index);
    _fieldPath += ']';
}

void ContentLocation::Pop() {
    // With no marks left, Pop does nothing, as when a Step ends after ClearFields.
    if (!_marks.empty()) {
        _fieldPath.resize(_marks.back());
        _marks.pop_back();
    }
}

void ContentLocation::ClearFields() {
    _fieldPath.clear();
    _marks.clear();
}

std::string ContentLocation::Describe() const {
    std::string text = _file;
    auto add = [&text](std::string_view label, const std::string& part) {
        if (part.empty()) {
            return;
        }
        if (!text.empty()) {
            text += ": ";
        }
        text += label;
        text += part;
    };
    add("", _objectPath);
    add("component ", _component);
    add("field ", _fieldPath);
    return text;
}

std::string ContentLocation::Format(std::string_view what) const {
    std::string text = Describe();
    if (!text.empty()) {
        text += ": ";
    }
    text += what;
    return text;
}

}  // namespace bellhop::platform
