#pragma once

#include "ads/ADRewardType.h"
#include "core/MessageBase.h"

namespace bellhop::ads {

// Published on the ad manager's messenger when a rewarded video was watched
// to the end. Every screen that asked for one listens and acts only on its
// own type.
class ADRewardMessage : public core::MessageBase {
public:
    ADRewardMessage(const platform::Object* sender, ADRewardType type)
        : core::MessageBase(sender), _messageType(type) {}

    ADRewardType MessageType() const { return _messageType; }

private:
    ADRewardType _messageType;
};

}  // namespace bellhop::ads
