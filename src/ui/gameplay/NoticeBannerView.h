#pragma once

#include <string>
#include <string_view>

#include "core/BehaviourComponent.h"

namespace bellhop::platform {
class Image;
class Text;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

// The notice across the top of the screen, over every screen and below the
// splash. While the game cannot save it says so ("cannot save: the disk is
// full"), from the save that fails for want of room until one succeeds (the
// store plays on from memory meanwhile). Otherwise it shows a posted notice
// (a travel refused) for a few game seconds. It lives on an always-active object.
class NoticeBannerView : public core::BehaviourComponent {
public:
    static constexpr std::string_view kDiskFullMessage = "cannot save: the disk is full";
    // How long a posted notice stays, in game seconds.
    static constexpr float kPostedSeconds = 4.0f;

    static void Describe(platform::TypeBuilder<NoticeBannerView>& t);

    // Shows text in the banner for kPostedSeconds (the disk-full notice
    // comes first while it lasts).
    static void Post(std::string text);

    bool Shown() const { return _shown; }

protected:
    void OnStart() override;
    void Update() override;

private:
    void Show(std::string_view text);

    platform::Image* _panel = nullptr;
    platform::Text* _text = nullptr;
    bool _shown = false;
    std::string _showing;
    float _postedLeft = 0.0f;
    std::string _posted;
    static inline std::string _pending;
};

}  // namespace bellhop::ui
