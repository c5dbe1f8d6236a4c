#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bridge/BridgeArgument.h"
#include "platform/bridge/BridgeObject.h"

namespace bellhop::platform {

class GameObject;
class IBridgeFarSide;
class IBridgeReceiver;
class World;

// The call bridge to the Android side. Calls go straight to the far side;
// answers come back as messages (object name, method name, one string
// argument) that the far side queues and Deliver hands, in order, to the
// receivers on the named scene object. A message is delivered in a frame
// after the one it was queued in, so an answer never runs inside the call
// that caused it. Everything here runs on the main thread: a phone port hands
// Java's callbacks to the main thread before queueing them.
class AndroidBridge {
public:
    // Plugs in the far side (non-owning; nullptr unplugs it) and returns the
    // previous one. Handles taken from an earlier far side stop working.
    static IBridgeFarSide* SetFarSide(IBridgeFarSide* farSide);
    static IBridgeFarSide* FarSide() { return _farSide; }

    // The current activity; an empty handle while no far side is plugged in.
    static BridgeObject CurrentActivity();

    // Far side: queues a callback for the object of that name.
    static void QueueMessage(std::string objectName, std::string method, std::string argument);
    static size_t PendingCount() { return _queue.size(); }

    // Once per frame (the BridgeDispatcher component does it): delivers the
    // messages queued before the current frame. Each message goes to the
    // first active object of that name (or root path) in the world's live
    // scenes and is offered to every IBridgeReceiver component on it. A
    // missing object or a method no receiver knows is logged as a warning;
    // a receiver that throws is logged and the other messages still go out.
    static void Deliver(const World& world);

    // Unplugs the far side and drops queued messages (tests, shutdown).
    static void Reset();

private:
    friend class BridgeObject;

    struct Message {
        std::string objectName;
        std::string method;
        std::string argument;
        int64_t frame;
    };

    static bool IsCurrent(uint32_t farSide) { return farSide != 0 && farSide == _farSideSerial; }
    static void Call(uint32_t farSide, std::string_view method,
                     std::span<const BridgeArgument> args);
    static bool CallBool(uint32_t farSide, std::string_view method,
                         std::span<const BridgeArgument> args);
    static GameObject* FindTarget(const World& world, const std::string& name);
    static void DeliverOne(const World& world, const Message& message);

    static inline IBridgeFarSide* _farSide = nullptr;
    static inline uint32_t _farSideSerial = 0;
    static inline std::vector<Message> _queue;
    // Reused: the messages of the delivery in progress.
    static inline std::vector<Message> _delivering;
    static inline std::vector<IBridgeReceiver*> _receivers;
    static inline bool _inDelivery = false;
};

}  // namespace bellhop::platform
