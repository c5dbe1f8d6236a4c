/*
 * Registers the sound table's fields by name with a type builder, looks up the cue for an event,
 * and checks a filled table against the events the caller passes and the effects SoundSynth lists.
 * The check changes nothing: it gathers a message for each problem instead of stopping at the
 * first, so an empty result means the table passed. Lookup takes the first cue that matches, which
 * is why a second cue for the same event is reported.
 */
#include "platform/audio/SoundTable.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/audio/SoundSynth.h"
#include "platform/content/Resources.h"
#include "platform/content/TypeBuilder.h"

namespace bellhop::platform {

void SoundCue::Describe(TypeBuilder<SoundCue>& t) {
    t.Field("Event", &SoundCue::Event);
    t.Field("Sound", &SoundCue::Sound);
    t.Field("Volume", &SoundCue::Volume);
    t.Field("Pitch", &SoundCue::Pitch);
    t.Field("Cap", &SoundCue::Cap);
    t.Field("Spacing", &SoundCue::Spacing);
}

void SoundTable::Describe(TypeBuilder<SoundTable>& t) {
    t.Field("MasterVolume", &SoundTable::MasterVolume);
    t.Field("MusicVolume", &SoundTable::MusicVolume);
    t.Field("MusicFade", &SoundTable::MusicFade);
    t.Field("Cues", &SoundTable::Cues);
}

// Scans in table order and returns a pointer into Cues, so it must not be kept across a change to
// Cues; null means no cue has this event.
const SoundCue* SoundTable::Find(std::string_view event) const {
    for (const SoundCue& cue : Cues) {
        if (cue.Event == event) {
            return &cue;
        }
    }
    return nullptr;
}

namespace {

std::string CueNumber(float value) {
    char text[32];
    // %g drops trailing zeros, so 0.25 prints as "0.25" and 4 as "4"; its six significant digits
    // fit easily in the buffer.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Whether value lies in [low, high]; NaN never does.
bool CueWithin(float value, float low, float high) {
    return value >= low && value <= high;
}

std::string CueRange(float low, float high) {
    return "between " + CueNumber(low) + " and " + CueNumber(high);
}

}  // namespace

std::vector<std::string> SoundTable::Problems(std::span<const std::string_view> events) const {
    std::vector<std::string> problems;
    const std::string file = Resources::DisplayName(kPath, ".json");
    const auto add = [&](const std::string& where, const std::string& what) {
        problems.push_back(file + ": " + where + ": " + what);
    };
    const auto checkLevel = [&](const std::string& field, float value, float low, float high) {
        // Negating the range test, rather than testing for outside it, makes NaN a reported
        // problem. A MasterVolume of 1.5 gives "field MasterVolume: 1.5 is not between 0 and 1".
        if (!CueWithin(value, low, high)) {
            add("field " + field, CueNumber(value) + " is not " + CueRange(low, high));
        }
    };
    checkLevel("MasterVolume", MasterVolume, 0.0f, 1.0f);
    checkLevel("MusicVolume", MusicVolume, 0.0f, 1.0f);
    checkLevel("MusicFade", MusicFade, 0.0f, 10.0f);

    // Holds only events the caller knows; std::less<> lets the last loop look up a string_view
    // without building a string.
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < Cues.size(); ++i) {
        const SoundCue& cue = Cues[i];
        const std::string row = "Cues[" + std::to_string(i) + "] (" + cue.Event + ")";
        if (std::find(events.begin(), events.end(), cue.Event) == events.end()) {
            // An unknown event never enters seen, so repeating it gives this message each time,
            // not the duplicate one.
            add(row, "the game raises no event \"" + cue.Event + "\"");
        } else if (!seen.insert(cue.Event).second) {
            add(row, "the event \"" + cue.Event + "\" has a sound already");
        }
        // Instruments such as "pad" fail here, though SoundSynth::Make can play them.
        if (!SoundSynth::IsEffect(cue.Sound)) {
            std::string known;
            for (std::string_view name : SoundSynth::EffectNames()) {
                known.append(known.empty() ? "" : ", ").append(name);
            }
            add(row + " field Sound", "no sound \"" + cue.Sound + "\" (the sounds: " + known + ")");
        }
        if (!CueWithin(cue.Volume, 0.0f, 1.0f)) {
            add(row + " field Volume", CueNumber(cue.Volume) + " is not " + CueRange(0, 1));
        }
        if (!CueWithin(cue.Pitch, 0.25f, 4.0f)) {
            add(row + " field Pitch", CueNumber(cue.Pitch) + " is not " + CueRange(0.25f, 4));
        }
        // The upper limit equals Mixer::kEffectVoices but is written out here, so the two must be
        // changed together.
        if (cue.Cap < 1 || cue.Cap > 16) {
            add(row + " field Cap", std::to_string(cue.Cap) + " is not between 1 and 16");
        }
        if (!CueWithin(cue.Spacing, 0.0f, 1.0f)) {
            add(row + " field Spacing", CueNumber(cue.Spacing) + " is not " + CueRange(0, 1));
        }
    }
    for (std::string_view event : events) {
        if (!seen.count(event) && !Find(event)) {
            add("field Cues", "the event \"" + std::string(event) + "\" has no sound");
        }
    }
    return problems;
}

}  // namespace bellhop::platform
