#include "level/guide/GuideTexts.h"

#include "platform/content/Texts.h"
#include "utilities/MathUtil.h"

namespace bellhop::level {

std::string GuideTexts::StepLine(GuideStep step) {
    switch (step) {
        case GuideStep::CheckIn:
            return platform::Texts::Get("guide.checkIn");
        case GuideStep::CollectPile:
            return platform::Texts::Get("guide.collectPile");
        case GuideStep::Buy:
            return platform::Texts::Get("guide.buy");
        case GuideStep::Clean:
            return platform::Texts::Get("guide.clean");
        case GuideStep::BuyArea:
            return platform::Texts::Get("guide.buyArea");
    }
    return {};
}

std::string GuideTexts::WaitLine(const SpotWait& wait) {
    using platform::Texts;
    switch (wait.Reason) {
        case WaitReason::None:
            return {};
        case WaitReason::Level:
            return Texts::Format("wait.level", {{"level", std::to_string(wait.Needed)}});
        case WaitReason::Progress:
            return Texts::Format("wait.progress", {{"needed", std::to_string(wait.Needed)},
                                                   {"have", std::to_string(wait.Have)}});
        case WaitReason::Cash:
            return Texts::Format(
                "wait.cash",
                {{"cash", "<sprite name=\"CashIcon\">" +
                              utilities::MathUtil::NiceCash(wait.Missing())}});
        case WaitReason::Area:
            return Texts::Format("wait.area", {{"area", std::to_string(wait.Needed)}});
        case WaitReason::Maxed:
            return Texts::Get("wait.maxed");
    }
    return {};
}

}  // namespace bellhop::level
