#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/ADManager.h"
#include "platform/bridge/AndroidBridge.h"
#include "platform/storage/CapturedLog.h"

namespace bellhop::ads {
namespace {

bool Logged(const platform::testing::CapturedLog& log, const std::string& text) {
    return std::any_of(log.Lines().begin(), log.Lines().end(),
                       [&](const auto& line) { return line.text.find(text) != std::string::npos; });
}

// A game started without the launch scene (or before the SDK answers) has
// an ad manager to ask, and it never has a video.
TEST(OfflineAdManager, RewardedRequestShowsNoVideoAndPublishesNothing) {
    platform::AndroidBridge::Reset();
    platform::testing::CapturedLog log;
    ADManager& manager = ADManager::Instance();
    EXPECT_EQ(ADManager::Live(), nullptr);
    int published = 0;
    auto subscription = manager.ADMessenger().Subscribe<ADRewardMessage>(
        [&](const ADRewardMessage&) { ++published; });

    EXPECT_FALSE(manager.RewardedVideoReady());
    manager.SetRewardType(ADRewardType::people);

    EXPECT_EQ(manager.RewardType(), ADRewardType::people);
    EXPECT_EQ(published, 0);
    EXPECT_TRUE(Logged(log, "sSetRewardType  people"));
    EXPECT_TRUE(Logged(log, "Rewarded广告展示失败"));
    // Banner and native requests reach nobody either.
    manager.CreateCustomAd();
    manager.CreateBannerAd();
    EXPECT_EQ(platform::AndroidBridge::PendingCount(), 0u);
}

}  // namespace
}  // namespace bellhop::ads
