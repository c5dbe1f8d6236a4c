#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/EnumNames.h"
#include "platform/content/Font.h"
#include "platform/content/Prefab.h"
#include "platform/content/RecordRef.h"
#include "platform/content/Sprite.h"
#include "platform/scene/Component.h"

// Small stand-ins for the game's records and views, covering every field kind.
namespace bellhop::platform::contenttest {

enum class RoomSize { Small = 0, Large = 1, Suite = 5 };
enum class Flavour { Plain = 0, Spicy = 1 };  // no names: by number only

struct LevelRow {
    int32_t Price = 0;
    float CleaningTime = 1.0f;
    static void Describe(TypeBuilder<LevelRow>& t);
};

struct UnlockCondition {
    virtual ~UnlockCondition() = default;
    int32_t Type = 0;
    static void Describe(TypeBuilder<UnlockCondition>& t);
};

struct HotelPurchaseCondition : UnlockCondition {
    int32_t HotelIndex = 0;
    static void Describe(TypeBuilder<HotelPurchaseCondition>& t);
};

struct LoginCondition : UnlockCondition {
    int32_t DaysCount = 0;
    static void Describe(TypeBuilder<LoginCondition>& t);
};

// Registered as a record but not an UnlockCondition.
struct Unrelated {
    int32_t Value = 0;
    static void Describe(TypeBuilder<Unrelated>& t);
};

struct RoomConfig {
    virtual ~RoomConfig() = default;
    int32_t Number = 0;
    int64_t Price = 0;
    float StayDuration = 10.0f;
    bool Vip = false;
    std::string Label;
    RoomSize Size = RoomSize::Small;
    Flavour Taste = Flavour::Plain;
    glm::vec2 Tile{0.0f};
    glm::vec3 Offset{0.0f};
    Color Tint;
    std::vector<LevelRow> Lvls;
    std::unique_ptr<UnlockCondition> Unlock;
    std::vector<std::unique_ptr<UnlockCondition>> Conditions;
    std::vector<int32_t> Scenario;
    std::vector<bool> Flags;
    Sprite Icon;
    Font LabelFont;
    Prefab Look;
    const RoomConfig* Next = nullptr;
    RecordRef<RoomConfig> Previous;
    // Built by Init, not loaded.
    std::map<int32_t, LevelRow> LvlMap;
    void Init();

    static void Describe(TypeBuilder<RoomConfig>& t);
};

struct SuiteConfig : RoomConfig {
    int32_t Butlers = 0;
    static void Describe(TypeBuilder<SuiteConfig>& t);
};

struct ToiletConfig {
    int32_t Cabins = 0;
    static void Describe(TypeBuilder<ToiletConfig>& t);
};

// A record with an object reference, which only scenes may hold.
struct BadRecord {
    Transform* Spot = nullptr;
    static void Describe(TypeBuilder<BadRecord>& t);
};

// Notes each hook in the shared log as "<object>:<hook>", and at Awake the
// values its fields hold then.
class Probe : public Component {
public:
    static std::vector<std::string>* log;
    static void Describe(TypeBuilder<Probe>& t);

    const RoomConfig* _config = nullptr;
    Transform* _buySpot = nullptr;

protected:
    void Awake() override;
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& what) const;
    virtual std::string FieldsSnapshot() const;
};

class FillBar : public Component {
public:
    static void Describe(TypeBuilder<FillBar>& t);
    float _fill = 0.0f;
    Transform* _anchor = nullptr;
    Transform* _target = nullptr;
};

// Inherits Probe's fields through Base<Probe>.
class RoomView : public Probe {
public:
    static void Describe(TypeBuilder<RoomView>& t);

    GameObject* _door = nullptr;
    GameObject* _desk = nullptr;
    std::vector<Transform*> _spots;
    FillBar* _bar = nullptr;
    Sprite _icon;
    Prefab _pool;
    RecordRef<RoomConfig> _shared;

protected:
    std::string FieldsSnapshot() const override;
};

// Holds a whole record inline, so that every value kind passes through the
// component writers (clones and saves).
class Everything : public Component {
public:
    static void Describe(TypeBuilder<Everything>& t);
    RoomConfig _inline;
    const RoomConfig* _config = nullptr;
    int64_t _cash = 0;
};

// A component that is not registered: trees holding it cannot be cloned.
class Unregistered : public Component {};

void RegisterTestTypes(ContentRegistry& registry);

std::string PathOf(const GameObject* object);
std::string PathOf(const Transform* transform);

}  // namespace bellhop::platform::contenttest

namespace bellhop::platform {
template <>
struct EnumNames<contenttest::RoomSize> {
    static constexpr EnumEntry<contenttest::RoomSize> Entries[] = {
        {contenttest::RoomSize::Small, "Small"},
        {contenttest::RoomSize::Large, "Large"},
        {contenttest::RoomSize::Suite, "Suite"},
    };
};
}  // namespace bellhop::platform
