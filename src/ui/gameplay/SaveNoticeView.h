#pragma once

#include <string_view>

#include "core/BehaviourComponent.h"

namespace bellhop::platform {
class Image;
class Text;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

// The notice across the top of the screen while the game cannot save: it
// shows when a save fails for want of room and stays until one succeeds (the
// store keeps playing from memory meanwhile). It lives on an object that is
// always active, above the screens and below the splash.
class SaveNoticeView : public core::BehaviourComponent {
public:
    static constexpr std::string_view kDiskFullMessage = "cannot save: the disk is full";

    static void Describe(platform::TypeBuilder<SaveNoticeView>& t);

    bool Shown() const { return _shown; }

protected:
    void OnStart() override;
    void Update() override;

private:
    void Show(bool shown);

    platform::Image* _panel = nullptr;
    platform::Text* _text = nullptr;
    bool _shown = false;
};

}  // namespace bellhop::ui
