/*
 * Runs due callbacks in one pass over the list; the index stays put after an erase, because the
 * next item slides into that slot.
 */
#include "core/TimerDelayer.h"

namespace bellhop::core {

bool TimerDelayer::Tick() {
    LifetimeWatch::Scope scope(_watch);
    for (size_t i = 0; i < _items.size();) {
        if (platform::Time::GameTime() > _items[i]->ActionTime()) {
            std::unique_ptr<IDelayItem> item = std::move(_items[i]);
            _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
            item->SafeInvoke();
            // The callback may have destroyed this delayer, so no member is touched after that.
            if (!scope.Alive()) {
                return false;
            }
        } else {
            ++i;
        }
    }
    return !_items.empty();
}

}  // namespace bellhop::core
