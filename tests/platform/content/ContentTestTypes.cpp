/*
 * Tells the content system how the test components and records look in JSON, and turns loaded
 * objects into text that tests can compare. The Describe functions pair a field name with a
 * member, and RegisterTestTypes ties the types to the names files use. ContentTest registers them
 * and sets Probe::log before a test body runs, so a Probe can write its state to the log when it
 * wakes.
 */
#include "ContentTestTypes.h"

#include "platform/content/PlatformContent.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace bellhop::platform::contenttest {

// Shared by all probes. ContentTest points it at its own vector in SetUp and clears it in
// TearDown; while it is null, nothing is recorded.
std::vector<std::string>* Probe::log = nullptr;

// The quoted names are what files must use and what errors show, as in Lvls[1].CleaningTime.
void LevelRow::Describe(TypeBuilder<LevelRow>& t) {
    t.Field("Price", &LevelRow::Price);
    t.Field("CleaningTime", &LevelRow::CleaningTime);
}

void UnlockCondition::Describe(TypeBuilder<UnlockCondition>& t) {
    t.Field("Type", &UnlockCondition::Type);
}

// Naming the base is what lets this type stand where an UnlockCondition is expected.
void HotelPurchaseCondition::Describe(TypeBuilder<HotelPurchaseCondition>& t) {
    t.Base<UnlockCondition>();
    t.Field("HotelIndex", &HotelPurchaseCondition::HotelIndex);
}

void LoginCondition::Describe(TypeBuilder<LoginCondition>& t) {
    t.Base<UnlockCondition>();
    t.Field("DaysCount", &LoginCondition::DaysCount);
}

// Has no base, so the error tests can expect it to be refused as an UnlockCondition.
void Unrelated::Describe(TypeBuilder<Unrelated>& t) {
    t.Field("Value", &Unrelated::Value);
}

// Rebuilds LvlMap from Lvls with the list position as key, so two levels get keys 0 and 1.
// Clearing first keeps entries of a longer earlier list from surviving another call.
void RoomConfig::Init() {
    LvlMap.clear();
    for (size_t i = 0; i < Lvls.size(); ++i) {
        LvlMap[static_cast<int32_t>(i)] = Lvls[i];
    }
}

// LvlMap is left out because Init derives it from Lvls.
void RoomConfig::Describe(TypeBuilder<RoomConfig>& t) {
    t.Field("Number", &RoomConfig::Number);
    t.Field("Price", &RoomConfig::Price);
    t.Field("StayDuration", &RoomConfig::StayDuration);
    t.Field("Vip", &RoomConfig::Vip);
    t.Field("Label", &RoomConfig::Label);
    t.Field("Size", &RoomConfig::Size);
    t.Field("Taste", &RoomConfig::Taste);
    t.Field("Tile", &RoomConfig::Tile);
    t.Field("Offset", &RoomConfig::Offset);
    t.Field("Tint", &RoomConfig::Tint);
    t.Field("Lvls", &RoomConfig::Lvls);
    t.Field("Unlock", &RoomConfig::Unlock);
    t.Field("Conditions", &RoomConfig::Conditions);
    t.Field("Scenario", &RoomConfig::Scenario);
    t.Field("Flags", &RoomConfig::Flags);
    t.Field("Icon", &RoomConfig::Icon);
    t.Field("LabelFont", &RoomConfig::LabelFont);
    t.Field("Look", &RoomConfig::Look);
    t.Field("Next", &RoomConfig::Next);
    t.Field("Previous", &RoomConfig::Previous);
}

void SuiteConfig::Describe(TypeBuilder<SuiteConfig>& t) {
    t.Base<RoomConfig>();
    t.Field("Butlers", &SuiteConfig::Butlers);
}

// Without RoomConfig as a base, this record is refused where a RoomConfig is wanted.
void ToiletConfig::Describe(TypeBuilder<ToiletConfig>& t) {
    t.Field("Cabins", &ToiletConfig::Cabins);
}

// Spot refers to a scene object. Describing it is accepted; the error comes when a record file
// gives it a value.
void BadRecord::Describe(TypeBuilder<BadRecord>& t) {
    t.Field("Spot", &BadRecord::Spot);
}

void Probe::Describe(TypeBuilder<Probe>& t) {
    t.Field("_config", &Probe::_config);
    t.Field("_buySpot", &Probe::_buySpot);
}

// Recording the fields here shows whether references were already filled in when Awake ran.
void Probe::Awake() {
    Note("Awake " + FieldsSnapshot());
}

// Entries read path:what, for example Room:Awake config=7 buySpot=none.
void Probe::Note(const std::string& what) const {
    if (log) {
        log->push_back(gameObject()->Path() + ":" + what);
    }
}

// An unset config gives "none", which also avoids reading Number through a null reference.
std::string Probe::FieldsSnapshot() const {
    return "config=" + std::string(_config ? std::to_string(_config->Number) : "none") +
           " buySpot=" + PathOf(_buySpot);
}

void FillBar::Describe(TypeBuilder<FillBar>& t) {
    t.Field("_fill", &FillBar::_fill);
    t.Field("_anchor", &FillBar::_anchor);
    t.Field("_target", &FillBar::_target);
}

void RoomView::Describe(TypeBuilder<RoomView>& t) {
    t.Base<Probe>();
    t.Field("_door", &RoomView::_door);
    t.Field("_desk", &RoomView::_desk);
    t.Field("_spots", &RoomView::_spots);
    t.Field("_bar", &RoomView::_bar);
    t.Field("_icon", &RoomView::_icon);
    t.Field("_pool", &RoomView::_pool);
    t.Field("_shared", &RoomView::_shared);
}

// Extends the Probe text. Spots are joined by commas, as in spots=A,B; an empty list leaves
// nothing after the equals sign, while a null spot adds "none".
std::string RoomView::FieldsSnapshot() const {
    std::string spots;
    for (const Transform* spot : _spots) {
        spots += spots.empty() ? "" : ",";
        spots += PathOf(spot);
    }
    return Probe::FieldsSnapshot() + " door=" + PathOf(_door) + " spots=" + spots +
           " bar=" + (_bar ? PathOf(_bar->gameObject()) : "none");
}

void Everything::Describe(TypeBuilder<Everything>& t) {
    t.Field("_inline", &Everything::_inline);
    t.Field("_config", &Everything::_config);
    t.Field("_cash", &Everything::_cash);
}

// The strings are the values files give as "type", so renaming one breaks the content that uses
// it.
void RegisterTestTypes(ContentRegistry& registry) {
    RegisterPlatformContentComponents(registry);
    registry.RegisterComponent<Probe>("Probe");
    registry.RegisterComponent<FillBar>("FillBar");
    registry.RegisterComponent<RoomView>("RoomView");
    registry.RegisterComponent<Everything>("Everything");
    registry.RegisterRecord<LevelRow>("LevelRow");
    registry.RegisterRecord<UnlockCondition>("UnlockCondition");
    registry.RegisterRecord<HotelPurchaseCondition>("HotelPurchaseCondition");
    registry.RegisterRecord<LoginCondition>("LoginCondition");
    registry.RegisterRecord<Unrelated>("Unrelated");
    registry.RegisterRecord<RoomConfig>("RoomConfig");
    registry.RegisterRecord<SuiteConfig>("SuiteConfig");
    registry.RegisterRecord<ToiletConfig>("ToiletConfig");
    registry.RegisterRecord<BadRecord>("BadRecord");
}

std::string PathOf(const GameObject* object) {
    return object ? object->Path() : "none";
}

// Gives the path of the object that owns the transform, so both overloads print the same text for
// one object.
std::string PathOf(const Transform* transform) {
    return transform ? transform->gameObject()->Path() : "none";
}

}  // namespace bellhop::platform::contenttest
