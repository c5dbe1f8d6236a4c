#pragma once

#include <optional>

#include "platform/content/Resources.h"
#include "platform/content/Texts.h"

namespace bellhop {

// The game's texts in one language for as long as it lives: tests that
// compare shown texts pin the language they were written in, whatever the
// machine's locale. Afterwards the texts and language are as they were.
class PinnedLanguage {
public:
    explicit PinnedLanguage(platform::Language language)
        : _previous(platform::Texts::Current()), _wasLoaded(platform::Texts::IsLoaded()) {
        platform::Texts::Load(platform::Resources::DefaultRoot());
        platform::Texts::SetLanguage(language);
    }
    PinnedLanguage(const PinnedLanguage&) = delete;
    PinnedLanguage& operator=(const PinnedLanguage&) = delete;
    ~PinnedLanguage() {
        platform::Texts::SetLanguage(_previous);
        if (!_wasLoaded) {
            platform::Texts::Clear();
        }
    }

private:
    platform::Language _previous;
    bool _wasLoaded;
};

}  // namespace bellhop
