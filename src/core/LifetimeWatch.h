#pragma once

namespace bellhop::core {

// Lets a loop that calls out (listener lists, observer lists, delayed items)
// find out that a callback destroyed the object the loop belongs to, so it
// stops without touching freed memory. The object holds a watch; each running
// loop holds a Scope on its stack and asks Alive() after every call out.
class LifetimeWatch {
public:
    class Scope {
    public:
        explicit Scope(LifetimeWatch& watch) : _watch(&watch), _outer(watch._top) {
            watch._top = this;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() {
            if (_alive) {
                _watch->_top = _outer;
            }
        }

        bool Alive() const { return _alive; }

    private:
        friend class LifetimeWatch;
        LifetimeWatch* _watch;
        Scope* _outer;
        bool _alive = true;
    };

    LifetimeWatch() = default;
    LifetimeWatch(const LifetimeWatch&) = delete;
    LifetimeWatch& operator=(const LifetimeWatch&) = delete;
    ~LifetimeWatch() {
        for (Scope* scope = _top; scope; scope = scope->_outer) {
            scope->_alive = false;
        }
    }

private:
    Scope* _top = nullptr;
};

}  // namespace bellhop::core
