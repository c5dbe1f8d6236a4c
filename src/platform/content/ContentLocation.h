#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bellhop::platform {

// Where the loader or writer is in a content file, for messages:
// "content/scenes/Hotel1.json: Reception/Desk: component ItemView: field _spots[2]".
class ContentLocation {
public:
    const std::string& file() const { return _file; }
    void SetFile(std::string file) { _file = std::move(file); }
    const std::string& objectPath() const { return _objectPath; }
    void SetObjectPath(std::string path) { _objectPath = std::move(path); }
    const std::string& component() const { return _component; }
    void SetComponent(std::string name) { _component = std::move(name); }
    const std::string& fieldPath() const { return _fieldPath; }

    // Field path steps: a member name ("Lvls", then "CleaningTime") or an
    // element index ("[2]").
    void PushField(std::string_view name);
    void PushIndex(size_t index);
    void Pop();
    // Forgets the field path (a new component or object starts).
    void ClearFields();

    // "file: object: component C: field F", the parts that are set.
    std::string Describe() const;
    // Describe() + ": " + what.
    std::string Format(std::string_view what) const;

    // Pushes a step for the lifetime of the scope.
    class Step {
    public:
        Step(ContentLocation& location, std::string_view name) : _location(location) {
            _location.PushField(name);
        }
        Step(ContentLocation& location, size_t index) : _location(location) {
            _location.PushIndex(index);
        }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        ~Step() { _location.Pop(); }

    private:
        ContentLocation& _location;
    };

private:
    std::string _file;
    std::string _objectPath;
    std::string _component;
    std::string _fieldPath;
    std::vector<size_t> _marks;
};

}  // namespace bellhop::platform
