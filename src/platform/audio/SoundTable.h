#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

// One game event's sound (a row of content/sounds.json): which synthesised
// effect it plays, how loud, at what speed, and how many may sound at once.
class SoundCue : public Object {
public:
    static void Describe(TypeBuilder<SoundCue>& t);

    std::string Event;
    // One of SoundSynth::EffectNames().
    std::string Sound;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    int32_t Cap = 4;
    // Seconds kept between two starts of this sound: a burst becomes a roll.
    float Spacing = 0.0f;
};

// The mix of the game, tuned without touching code: every event's sound, the
// music's volume and fade, the master volume.
class SoundTable : public Object {
public:
    static void Describe(TypeBuilder<SoundTable>& t);
    // The record's content path.
    static constexpr std::string_view kPath = "sounds";

    float MasterVolume = 1.0f;
    float MusicVolume = 0.5f;
    // Seconds the music takes to fade in or out.
    float MusicFade = 1.5f;
    std::vector<SoundCue> Cues;

    const SoundCue* Find(std::string_view event) const;

    // What is wrong with the table for a game that raises `events`: one
    // message per problem, naming the file, the row and the field.
    std::vector<std::string> Problems(std::span<const std::string_view> events) const;
};

}  // namespace bellhop::platform
