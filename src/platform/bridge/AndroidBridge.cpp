/*
 * Passes calls to the plugged-in far side at once and holds its answers in a queue until a later
 * frame. Each activity handle carries the serial number of the far side it was taken from, and a
 * call goes through only while that number is current. Deliver takes the due messages off the
 * queue, finds the target object of each and offers the message to its receivers. All state is
 * static, so the whole process shares one far side and one queue.
 */
#include "platform/bridge/AndroidBridge.h"

#include <exception>
#include <utility>

#include "platform/LogSink.h"
#include "platform/Time.h"
#include "platform/bridge/IBridgeFarSide.h"
#include "platform/bridge/IBridgeReceiver.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace bellhop::platform {

namespace {

void WarnNoActivity(std::string_view method) {
    std::string line = "AndroidBridge: \"";
    line.append(method).append("\" called without an activity; nothing was sent");
    LogSink::Write(LogLevel::Warning, line);
}

}  // namespace

IBridgeFarSide* AndroidBridge::SetFarSide(IBridgeFarSide* farSide) {
    IBridgeFarSide* previous = std::exchange(_farSide, farSide);
    // Counts up on unplugging too, so plugging the same far side back in does not revive old
    // handles. A handle taken at serial 3 stops working once the serial is 4.
    ++_farSideSerial;
    return previous;
}

BridgeObject AndroidBridge::CurrentActivity() {
    return _farSide ? BridgeObject(_farSideSerial) : BridgeObject();
}

void AndroidBridge::Call(uint32_t farSide, std::string_view method,
                         std::span<const BridgeArgument> args) {
    // Covers both an unplugged far side and a handle from an earlier one; either way the call is
    // dropped with a warning.
    if (!_farSide || !IsCurrent(farSide)) {
        WarnNoActivity(method);
        return;
    }
    _farSide->Call(method, args);
}

bool AndroidBridge::CallBool(uint32_t farSide, std::string_view method,
                             std::span<const BridgeArgument> args) {
    if (!_farSide || !IsCurrent(farSide)) {
        WarnNoActivity(method);
        return false;
    }
    return _farSide->CallBool(method, args);
}

void AndroidBridge::QueueMessage(std::string objectName, std::string method, std::string argument) {
    // The frame stamp decides when the message is due. A message queued by a receiver during
    // delivery gets the current frame and so waits for a later one.
    _queue.push_back(
        {std::move(objectName), std::move(method), std::move(argument), Time::FrameCount()});
}

void AndroidBridge::Deliver(const World& world) {
    if (_inDelivery) {
        return;  // a receiver asked for delivery; its messages wait their turn
    }
    // Messages of the current frame wait for the next one. Stamps only grow,
    // so the due ones are a prefix of the queue.
    const int64_t frame = Time::FrameCount();
    // In frame 10, stamps 9, 9, 10 give a due count of 2, and the third message stays queued.
    size_t due = 0;
    while (due < _queue.size() && _queue[due].frame < frame) {
        ++due;
    }
    if (due == 0) {
        return;
    }
    // The batch moves to its own list before any receiver runs, because receivers may queue
    // messages and growing _queue could invalidate references into it.
    _delivering.clear();
    for (size_t i = 0; i < due; ++i) {
        _delivering.push_back(std::move(_queue[i]));
    }
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(due));

    _inDelivery = true;
    for (const Message& message : _delivering) {
        // Caught per message, so the rest of the batch still goes out. The failed message is
        // already off the queue and is not tried again, and receivers after the one that threw do
        // not get it.
        try {
            DeliverOne(world, message);
        } catch (const std::exception& error) {
            LogSink::Write(LogLevel::Exception, "AndroidBridge: " + message.method + " on " +
                                                    message.objectName +
                                                    " failed: " + error.what());
        }
    }
    _inDelivery = false;
    _delivering.clear();
}

GameObject* AndroidBridge::FindTarget(const World& world, const std::string& name) {
    for (const auto& scene : world.scenes()) {
        if (!scene->isLive()) {
            continue;
        }
        GameObject* found = scene->Find(name);
        // An inactive or destroyed match does not end the search; the next live scene is tried.
        if (found && found->activeInHierarchy() && !found->isDestroyed()) {
            return found;
        }
    }
    return nullptr;
}

void AndroidBridge::DeliverOne(const World& world, const Message& message) {
    GameObject* target = FindTarget(world, message.objectName);
    if (!target) {
        LogSink::Write(LogLevel::Warning, "AndroidBridge: no active object \"" +
                                              message.objectName + "\" to receive \"" +
                                              message.method + "\"");
        return;
    }
    // One shared list is enough because _inDelivery keeps deliveries from nesting.
    _receivers.clear();
    target->GetComponents(_receivers);
    bool handled = false;
    for (IBridgeReceiver* receiver : _receivers) {
        // The call stands left of the || so that it runs even when an earlier receiver has handled
        // the message; the other way round, later receivers would be skipped.
        handled = receiver->OnBridgeMessage(message.method, message.argument) || handled;
    }
    if (!handled) {
        LogSink::Write(LogLevel::Warning, "AndroidBridge: no receiver on \"" + message.objectName +
                                              "\" knows the method \"" + message.method + "\"");
    }
}

void AndroidBridge::Reset() {
    // Going through SetFarSide also advances the serial, so handles taken before the reset stay
    // unusable after a new far side is plugged in.
    SetFarSide(nullptr);
    _queue.clear();
    _delivering.clear();
}

}  // namespace bellhop::platform
