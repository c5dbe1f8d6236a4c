/*
 * Turns a guide step or a spot's wait reason into the Chinese line the player reads. Both
 * functions keep no state and build a new string on each call, so a caller that shows a line every
 * frame does better to hold on to it.
 */
#include "level/guide/GuideTexts.h"

#include "utilities/MathUtil.h"

namespace bellhop::level {

std::string GuideTexts::StepLine(GuideStep step) {
    switch (step) {
        case GuideStep::CheckIn:
            return "站到前台，接待客人";
        case GuideStep::CollectPile:
            return "走过去收钱";
        case GuideStep::Buy:
            return "站上去购买";
        case GuideStep::Clean:
            return "站上去打扫房间";
        case GuideStep::BuyArea:
            return "新地区开放了！站上去购买";
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new step lacks its line.
    return {};
}

std::string GuideTexts::WaitLine(const SpotWait& wait) {
    switch (wait.Reason) {
        case WaitReason::None:
            return {};
        case WaitReason::Level:
            return "需要等级 " + std::to_string(wait.Needed);
        case WaitReason::Progress:
            return "需要进度 " + std::to_string(wait.Needed) + "（现在 " +
                   std::to_string(wait.Have) + "）";
        // Shows the gap and not the price: Needed 500 with Have 320 reads as 180 missing.
        case WaitReason::Cash:
            return "还差 <sprite name=\"CashIcon\">" +
                   utilities::MathUtil::NiceCash(wait.Missing());
        case WaitReason::Area:
            return "先解锁地区 " + std::to_string(wait.Needed);
        case WaitReason::Maxed:
            return "已经满级";
    }
    return {};
}

}  // namespace bellhop::level
