/*
 * Copies a content folder to a temporary place, lets tests edit the copy and deletes it all at the
 * end. Apply and SetComponentField each read a file, change the parsed JSON in memory and write
 * the whole file back, so successive edits to one file add up.
 */
#include "ContentCopy.h"

#include <stdlib.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "platform/content/Resources.h"

namespace bellhop::app::testing {

ContentCopy::ContentCopy(const std::filesystem::path& source) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bellhop-content-XXXXXX").string();
    // mkdtemp puts the real name in place of the X's in this same buffer, so pattern is the
    // folder's path only after it succeeds.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    _folder = pattern;
    std::filesystem::copy(source, Root(), std::filesystem::copy_options::recursive);
}

ContentCopy::~ContentCopy() {
    std::error_code ignored;
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::filesystem::remove_all(_folder, ignored);
}

void ContentCopy::Apply(const Patch& patch) const {
    Json document = Json::parse(Read(patch.file));
    const Json::json_pointer pointer(patch.pointer);
    if (patch.value) {
        document[pointer] = *patch.value;
    } else {
        // Removal goes through the parent, and an array needs a number where an object needs a
        // key: "/steps/2" on an array erases the third element, and those after it move down by
        // one.
        Json& parent = document.at(pointer.parent_pointer());
        if (parent.is_array()) {
            parent.erase(std::stoul(pointer.back()));
        } else {
            parent.erase(pointer.back());
        }
    }
    Write(patch.file, document.dump(2));
}

void ContentCopy::SetComponentField(const std::string& file, const std::string& type,
                                    const std::string& field, const Json& value,
                                    int occurrence) const {
    Json document = Json::parse(Read(file));
    int seen = 0;
    bool done = false;
    std::function<void(Json&)> visit = [&](Json& node) {
        if (done) {
            return;
        }
        if (node.is_object()) {
            // seen counts matching types only, as && skips the increment otherwise. With
            // occurrence 1 the first match compares 0 to 1, the search goes on into its children,
            // and the second match is changed.
            if (node.contains("type") && node["type"] == type && seen++ == occurrence) {
                node[field] = value;
                done = true;
                return;
            }
            for (auto& [key, child] : node.items()) {
                visit(child);
            }
        } else if (node.is_array()) {
            for (Json& child : node) {
                visit(child);
            }
        }
    };
    visit(document);
    // Throwing keeps a test from going on with an unchanged copy.
    if (!done) {
        throw std::runtime_error(file + ": no component " + type + " number " +
                                 std::to_string(occurrence));
    }
    Write(file, document.dump(2));
}

void ContentCopy::Write(const std::string& file, const std::string& text) const {
    const std::filesystem::path path = Root() / file;
    // Lets a new file go into a folder the copy does not have yet.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string ContentCopy::Read(const std::string& file) const {
    std::ifstream in(Root() / file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("no file " + (Root() / file).string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ContentCopy::Remove(const std::string& file) const {
    // Removing a file that is not there is no error.
    std::filesystem::remove(Root() / file);
}

std::filesystem::path GameContent() {
    return platform::Resources::DefaultRoot();
}

}  // namespace bellhop::app::testing
