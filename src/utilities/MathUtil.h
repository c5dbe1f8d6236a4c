#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Random.h"

namespace bellhop::utilities {

// Number and time texts as the HUDs show them, the game's random numbers and
// a few small maths helpers.
//
// Randomness: every random number of the game comes from here. RandomSystem
// draws from MathUtil's own generator, Random/RandomBool/RandomSign from the
// platform's; InitSeed (from --seed) seeds both, so a seeded run repeats
// exactly.
class MathUtil {
public:
    // Cash in at most four significant characters plus a suffix: 1500 ->
    // "1.5k", 1234567 -> "1.23m". Computed in 32-bit floats like the rest of
    // the HUD, so group edges round up: 999999 -> "1000.0k", 999999999 ->
    // "1.00b". Thousands of millions of thousands show "t"; anything larger is
    // written out in full.
    static std::string NiceCash(int64_t cash);
    // "1hr 2min 5sec"; zero parts are left out (whole days too), and a whole
    // number of minutes or hours keeps its trailing blank: "1min ".
    static std::string TimeToHMS(float seconds);
    // The same parts in the player's language (the texts time.hours,
    // time.minutes, time.seconds joined by time.separator): "1hr 2min 5sec",
    // "1小时2分5秒".
    static std::string TimeToText(float seconds);
    // "1h 2m 5s", or "1d 1h 2m 5s" from a day on.
    static std::string SecondsToHours(float seconds);
    // "5s", "2min" or "2min5s"; hours and days are dropped.
    static std::string SecondsToMinutes(float seconds);

    // Fixed point with `decim` decimals (clamped to 0..99), rounded half away
    // from zero on the float's shortest decimal form: 123.456f -> "123.5".
    static std::string FloatToString(float value, int32_t decim);
    // Shortest text that reads back as the same float: 5 -> "5", 5.5 -> "5.5";
    // exponent form from 1E+15 up and below 1E-05.
    static std::string FloatToString(float value);

    // Uppercase hexadecimal without leading zeros.
    static std::string IntToHex(uint32_t crc);
    // Hexadecimal digits only (either case). Throws BellhopError naming the
    // text when it is empty, holds anything else or does not fit 32 bits.
    static uint32_t HexToInt(std::string_view crc);

    static int64_t IntToLong(int32_t value) { return value; }
    static float HoursToSeconds(float value) { return value * 3600.0f; }

    // Length of a game year in seconds; 0 until set, and the conversions
    // from seconds give 0 while it is 0.
    static void SetSecPerYear(float value) { _secPerYear = value; }
    static float YearsToSec(float years) { return years * _secPerYear; }
    static float SecToYears(float value);
    static float SecToMos(float value);

    // Seeds MathUtil's generator and the platform's with the same seed.
    static void InitSeed(int32_t seed);
    // The last seed given to InitSeed (0 before the first).
    static int32_t Seed() { return _seed; }
    // MathUtil's own generator; before InitSeed it is seeded from the clock.
    static platform::Random& SystemGenerator();

    // [min, max], both included, from MathUtil's generator.
    static int32_t RandomSystem(int32_t min, int32_t max);
    // min + (max + 0.0001 - min) * [0, 1) from MathUtil's generator.
    static float RandomSystem(float min, float max);
    // [min, max], both included, from the platform's generator.
    static int32_t Random(int32_t min, int32_t max);
    // [min, max + 0.0001] from the platform's generator.
    static float Random(float min, float max);
    static bool RandomBool();
    static int32_t RandomSign();

    // Direction from end to start in degrees, in the ground plane (x, z).
    static float GetAngle(glm::vec3 start, glm::vec3 end);
    static float GetAngle(glm::vec2 start, glm::vec2 end);
    // Point turned about center by the angle (counter-clockwise for a
    // positive angle, x right and y up).
    static glm::vec2 AddRotateAround(glm::vec2 center, glm::vec2 point, float angleInDegree);
    // a + (b - a) * t with t clamped to [0, 1], truncated; NaN gives 0 and
    // results beyond 64 bits saturate.
    static int64_t Lerp(double a, double b, float t);
    // -1 below zero, else 1 (zero included).
    static int32_t Sign(double value);

    // Packed ARGB: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
    static platform::Color IntToColor(int32_t value);
    // Channels are clamped to [0, 1], then scaled by 255 and truncated.
    static int32_t ColorToInt(platform::Color color);

    static glm::vec3 PowVector3(glm::vec3 v, float p);
    static glm::vec3 SqrtVector3(glm::vec3 v);
    static glm::vec3 AbsVector3(glm::vec3 v);

    // Maps value from [in_min, in_max] onto [out_min, out_max] without
    // clamping; an empty input range gives out_min.
    static float ConvertWithClamp(float value, float in_min, float in_max, float out_min,
                                  float out_max);

private:
    static inline float _secPerYear = 0.0f;
    static inline int32_t _seed = 0;
};

}  // namespace bellhop::utilities
