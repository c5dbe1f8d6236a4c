/*
 * Runs value tweens from one process-wide pool of reusable slots. Start fills a slot and Make
 * wraps its index and generation in a handle, which finds the record again only while both still
 * match. Tick advances the running records and ends finished ones through Complete, while the Kill
 * functions end them early. A released slot first goes to the parked list and returns to the free
 * list when the outermost Busy scope closes, so a callback can start or end tweens without its own
 * function object being destroyed under it.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "platform/BellhopError.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenLink.h"

namespace bellhop::platform {

namespace {

enum class Kind : uint8_t { Free, Move, LocalMove, Scale, Float };

struct Record {
    Kind kind = Kind::Free;
    // Bumped whenever the slot is freed, so old handles stop matching.
    uint32_t generation = 1;
    // Creation order: a pass over the pool only touches tweens older than it.
    uint64_t serial = 0;
    // Null for Float tweens, which write through their setter instead.
    Transform* transform = nullptr;
    GameObject* owner = nullptr;
    // For transform tweens this is read at the first tick past the delay, not at creation, so
    // moves made in between are respected.
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float duration = 0.0f;
    float delay = 0.0f;
    // Counts from creation and includes the delay.
    float elapsed = 0.0f;
    Ease ease = Tween::DefaultEase;
    float overshoot = Easing::DefaultOvershoot;
    bool started = false;
    // Applying its end value: a setter that kills its own tween then is ignored.
    bool ending = false;
    std::function<void(float)> setter;
    std::function<void()> onComplete;
};

struct Pool {
    // A deque keeps every record in place while callbacks add tweens, so a
    // setter that is running never moves under its own feet.
    std::deque<Record> records;
    std::vector<uint32_t> free;
    // Slots freed while callbacks may still be running on them; they are
    // cleared and reused once the outermost pass is over.
    std::vector<uint32_t> parked;
    uint64_t nextSerial = 1;
    int32_t active = 0;
    // Number of Busy scopes now open; they nest when a callback kills tweens during a tick.
    int32_t depth = 0;
};

// Never destroyed: objects holding tweens may be freed after static
// destruction has begun.
Pool& ThePool() {
    static Pool* pool = new Pool();
    return *pool;
}

// Callbacks run inside a Busy scope, so slots freed meanwhile are parked.
class Busy {
public:
    explicit Busy(Pool& pool) : _pool(pool) { ++_pool.depth; }
    ~Busy() {
        // Only the outermost scope may clear the callbacks, because a scope further out may still
        // be executing one of them.
        if (--_pool.depth == 0) {
            for (uint32_t slot : _pool.parked) {
                Record& record = _pool.records[slot];
                record.setter = nullptr;
                record.onComplete = nullptr;
                _pool.free.push_back(slot);
            }
            _pool.parked.clear();
        }
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    Pool& _pool;
};

// Call this inside a Busy scope, since only the end of a scope moves parked slots back to the free
// list. The two callbacks stay in the record on purpose: one of them may be the caller.
void Release(Pool& pool, uint32_t slot) {
    Record& record = pool.records[slot];
    record.kind = Kind::Free;
    record.ending = false;
    ++record.generation;
    record.transform = nullptr;
    record.owner = nullptr;
    --pool.active;
    pool.parked.push_back(slot);
}

glm::vec3 Current(const Record& record) {
    switch (record.kind) {
        case Kind::Move:
            return record.transform->position();
        case Kind::LocalMove:
            return record.transform->localPosition();
        case Kind::Scale:
            return record.transform->localScale();
        default:
            // A Float tween got its start value when it was made, so it is handed back unchanged.
            return record.from;
    }
}

// Applies the value at eased progress k; the end value exactly at the end.
void Apply(Record& record, float k, bool atEnd = false) {
    // Plain interpolation: from 2 to 10 at k 0.25 gives 4, and a curve that overshoots with k 1.1
    // gives 10.8. The end takes the target itself, so rounding leaves no remainder.
    const glm::vec3 value = atEnd ? record.to : record.from + (record.to - record.from) * k;
    switch (record.kind) {
        case Kind::Move:
            record.transform->SetPosition(value);
            break;
        case Kind::LocalMove:
            record.transform->SetLocalPosition(value);
            break;
        case Kind::Scale:
            record.transform->SetLocalScale(value);
            break;
        case Kind::Float:
            if (record.setter) {
                record.setter(value.x);
            }
            break;
        case Kind::Free:
            break;
    }
}

// Applies the end value, frees the slot, then runs the completion callback.
void Complete(Pool& pool, uint32_t slot) {
    const uint32_t generation = pool.records[slot].generation;
    // From here Find and KillMatching pass over the record, so a setter that kills its tween while
    // receiving the end value cannot complete it a second time.
    pool.records[slot].ending = true;
    Apply(pool.records[slot], 1.0f, true);
    Record& record = pool.records[slot];
    if (record.generation != generation) {
        return;  // the setter killed its own tween
    }
    // Moved out before the release, so the callback runs with the slot already given up: its
    // handle reads as inactive, and tweens it starts are independent of this one.
    std::function<void()> callback = std::move(record.onComplete);
    Release(pool, slot);
    if (callback) {
        callback();
    }
}

Record* Find(Pool& pool, uint32_t slot, uint32_t generation) {
    // Generation 0 is what a default handle carries, and records start at 1, so an empty handle
    // finds nothing even though its slot number 0 may be in use.
    if (generation == 0 || slot >= pool.records.size()) {
        return nullptr;
    }
    Record& record = pool.records[slot];
    const bool live = record.kind != Kind::Free && !record.ending;
    return live && record.generation == generation ? &record : nullptr;
}

template <typename Match>
int32_t KillMatching(Match match, bool complete) {
    Pool& pool = ThePool();
    Busy busy(pool);
    // Tweens started by completion callbacks during this pass get serials from this value on and
    // are left running, even where their slot lies ahead of the loop.
    const uint64_t limit = pool.nextSerial;
    int32_t killed = 0;
    for (uint32_t slot = 0; slot < pool.records.size(); ++slot) {
        Record& record = pool.records[slot];
        if (record.kind == Kind::Free || record.ending || record.serial >= limit ||
            !match(record)) {
            continue;
        }
        ++killed;
        if (complete) {
            Complete(pool, slot);
        } else {
            Release(pool, slot);
        }
    }
    return killed;
}

// Takes a slot for a new tween and returns it.
uint32_t Start(Kind kind, Transform* transform, GameObject* owner, float duration) {
    Pool& pool = ThePool();
    uint32_t slot;
    if (!pool.free.empty()) {
        slot = pool.free.back();
        pool.free.pop_back();
    } else {
        // The pool grows only when no freed slot is waiting; a parked slot does not count yet.
        slot = static_cast<uint32_t>(pool.records.size());
        pool.records.emplace_back();
    }
    // The generation is kept from the release that freed the slot, which is what makes handles to
    // its former tween fail. The callbacks were emptied when the slot left the parked list.
    Record& record = pool.records[slot];
    record.kind = kind;
    record.serial = pool.nextSerial++;
    record.transform = transform;
    record.owner = owner;
    // A negative duration becomes 0, which completes on the first tick past the delay.
    record.duration = std::max(duration, 0.0f);
    record.delay = 0.0f;
    record.elapsed = 0.0f;
    record.ease = Tween::DefaultEase;
    record.overshoot = Easing::DefaultOvershoot;
    record.started = false;
    ++pool.active;
    // One link per object is enough, since it ends tweens by owner. A Float tween without an owner
    // gets none and runs until it finishes or is killed.
    if (owner && !owner->GetComponent<TweenLink>()) {
        owner->AddComponent<TweenLink>();
    }
    return slot;
}

GameObject* OwnerOf(Transform* target, const char* what) {
    // Checked while the arguments of Start are evaluated, so a null target throws before a slot is
    // taken.
    if (!target) {
        throw BellhopError(std::string("Tween::") + what + ": no target transform");
    }
    return target->gameObject();
}

}  // namespace

TweenHandle Tween::Make(uint32_t slot, const glm::vec3& to) {
    Record& record = ThePool().records[slot];
    record.to = to;
    return TweenHandle(slot, record.generation);
}

TweenHandle Tween::Move(Transform* target, const glm::vec3& to, float duration) {
    return Make(Start(Kind::Move, target, OwnerOf(target, "Move"), duration), to);
}

TweenHandle Tween::LocalMove(Transform* target, const glm::vec3& to, float duration) {
    return Make(Start(Kind::LocalMove, target, OwnerOf(target, "LocalMove"), duration), to);
}

TweenHandle Tween::Scale(Transform* target, const glm::vec3& to, float duration) {
    return Make(Start(Kind::Scale, target, OwnerOf(target, "Scale"), duration), to);
}

TweenHandle Tween::Float(GameObject* owner, float from, float to, float duration,
                         std::function<void(float)> setter) {
    const uint32_t slot = Start(Kind::Float, nullptr, owner, duration);
    Record& record = ThePool().records[slot];
    // Float tweens share the vector fields; only x reaches the setter.
    record.from = glm::vec3(from);
    record.setter = std::move(setter);
    return Make(slot, glm::vec3(to));
}

int32_t Tween::Kill(const Transform* target, bool complete) {
    // Float tweens hold a null transform, so without this check a null target would match all of
    // them. The owner overload guards ownerless tweens the same way.
    if (!target) {
        return 0;
    }
    return KillMatching([target](const Record& r) { return r.transform == target; }, complete);
}

int32_t Tween::Kill(const GameObject* owner, bool complete) {
    if (!owner) {
        return 0;
    }
    return KillMatching([owner](const Record& r) { return r.owner == owner; }, complete);
}

void Tween::KillAll() {
    KillMatching([](const Record&) { return true; }, false);
}

void Tween::ForgetOwner(const GameObject* owner) {
    // The owner is only compared by address, never read, so this works while the object is being
    // torn down.
    KillMatching([owner](const Record& r) { return r.owner == owner; }, false);
}

int32_t Tween::ActiveCount() {
    return ThePool().active;
}

void Tween::Tick(float deltaTime) {
    Pool& pool = ThePool();
    Busy busy(pool);
    // If the next serial is 8 here, a tween started by a callback gets 8 or more and waits for the
    // next tick.
    const uint64_t limit = pool.nextSerial;
    // The size is read again on each turn because callbacks can append records.
    for (uint32_t slot = 0; slot < pool.records.size(); ++slot) {
        Record& record = pool.records[slot];
        if (record.kind == Kind::Free || record.serial >= limit) {
            continue;
        }
        // Checked before the transform is touched, and ends the tween without its completion
        // callback.
        if (record.owner && record.owner->isDestroyed()) {
            Release(pool, slot);
            continue;
        }
        record.elapsed += deltaTime;
        if (record.elapsed < record.delay) {
            continue;
        }
        if (!record.started) {
            record.started = true;
            record.from = Current(record);
        }
        // With delay 0.5, duration 2 and elapsed 1.5, t is 0.5. The test on duration also avoids
        // dividing by zero.
        const float t = record.duration > 0.0f
                            ? std::min((record.elapsed - record.delay) / record.duration, 1.0f)
                            : 1.0f;
        if (t >= 1.0f) {
            Complete(pool, slot);
            continue;
        }
        Apply(record, Easing::Evaluate(record.ease, t, record.overshoot));
    }
}

bool TweenHandle::IsActive() const {
    return Find(ThePool(), _slot, _generation) != nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot) {
    if (Record* record = Find(ThePool(), _slot, _generation)) {
        record->ease = ease;
        record->overshoot = overshoot;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Record* record = Find(ThePool(), _slot, _generation)) {
        // Elapsed time is not reset, so a delay set on a running tween shifts its progress: at
        // elapsed 1 of duration 2, raising the delay from 0 to 0.5 takes t from 0.5 back to 0.25.
        record->delay = std::max(seconds, 0.0f);
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (Record* record = Find(ThePool(), _slot, _generation)) {
        // Replaces an earlier callback; there is one per tween.
        record->onComplete = std::move(callback);
    }
    return *this;
}

void TweenHandle::Kill(bool complete) {
    Pool& pool = ThePool();
    if (!Find(pool, _slot, _generation)) {
        return;
    }
    // Opened only for a live tween, and needed so that the released slot is recycled when this
    // call is the outermost.
    Busy busy(pool);
    if (complete) {
        Complete(pool, _slot);
    } else {
        Release(pool, _slot);
    }
}

}  // namespace bellhop::platform
