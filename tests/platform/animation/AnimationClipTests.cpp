/*
 * Parses animation clips from JSON text and checks the values sampled from them and the messages
 * given for broken content. The sampling tests pass a raw time through ClipTime, which holds or
 * wraps it, and then sample a track at the result. The failure tests write small files into a
 * temporary folder and load them, directly or through a controller, expecting a ContentError that
 * carries the file's path and the problem.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "platform/BellhopError.h"
#include "platform/GlmExpectations.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/Transform.h"
#include "platform/storage/TempFolder.h"

namespace bellhop::platform {
namespace {

using ::testing::HasSubstr;

// Finds a track by part name, so the tests don't depend on the order in which the clip stores
// them. The reference points into the clip's tracks, so the clip must outlive it; an unknown name
// throws and ends the test.
const AnimationClip::Track& TrackOf(const AnimationClip& clip, const std::string& part) {
    for (const auto& track : clip.tracks()) {
        if (track.part == part) {
            return track;
        }
    }
    throw std::runtime_error("no track " + part);
}

TEST(AnimationClipSampling, InterpolatesBetweenKeysAndHoldsTheEndsOfAOneShotClip) {
    const AnimationClip clip = AnimationClip::Parse(R"({
        "length": 2.0,
        "tracks": {
            "Arm": {
                "rotation": [[0.0, 0, 0, 0], [1.0, 80, 0, 0]],
                "position": [[0.0, 0, 0, 0], [0.5, 0, 1, 0], [1.0, 2, 0, 0]]
            }
        }
    })",
                                                    "raise.json");
    ASSERT_FALSE(clip.loop());
    const auto& arm = TrackOf(clip, "Arm");
    struct Case {
        float time;
        float pitch;
        glm::vec3 offset;
    };
    // Between keys the values are linear in time: at 0.75 the pitch is 0.75 * 80 = 60, and the
    // offset is midway between (0, 1, 0) and (2, 0, 0), which is (1, 0.5, 0). The last keys sit at
    // 1.0 in a clip of length 2, so 1.5 lies inside the clip but past its keys, while 5.0 lies
    // past both; -1 takes the first key.
    const Case cases[] = {
        {-1.0f, 0.0f, {0.0f, 0.0f, 0.0f}},  {0.0f, 0.0f, {0.0f, 0.0f, 0.0f}},
        {0.25f, 20.0f, {0.0f, 0.5f, 0.0f}}, {0.5f, 40.0f, {0.0f, 1.0f, 0.0f}},
        {0.75f, 60.0f, {1.0f, 0.5f, 0.0f}}, {1.0f, 80.0f, {2.0f, 0.0f, 0.0f}},
        {1.5f, 80.0f, {2.0f, 0.0f, 0.0f}},  {5.0f, 80.0f, {2.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const float t = clip.ClipTime(c.time);
        // Slerp turns evenly: a normalised lerp would be half a degree short at 0.25.
        EXPECT_NEAR(PitchOf(clip.SampleRotation(arm, t)), c.pitch, 1e-2f);
        const glm::vec3 offset = clip.SampleOffset(arm, t);
        EXPECT_NEAR(offset.x, c.offset.x, 1e-5f);
        EXPECT_NEAR(offset.y, c.offset.y, 1e-5f);
        EXPECT_NEAR(offset.z, c.offset.z, 1e-5f);
    }
}

TEST(AnimationClipSampling, ALoopWrapsFromTheLastKeyBackToTheFirst) {
    const AnimationClip clip = AnimationClip::Parse(R"({
        "length": 1.0,
        "loop": true,
        "tracks": {
            "Leg": { "position": [[0.0, 0, 0, 0], [0.5, 0, 1, 0]] },
            "Body": { "position": [[0.25, 0, 0, 0], [0.75, 0, 1, 0]] }
        }
    })",
                                                    "swing.json");
    const auto& leg = TrackOf(clip, "Leg");
    const auto& body = TrackOf(clip, "Body");
    struct Case {
        float time;
        float leg;
        float body;
    };
    // The stretch from the last key to the first key one length later is interpolated too. At 0.9
    // the leg is 0.4 / 0.5 of the way from 1 at 0.5 back to 0 at 1.0, giving 0.2; the body is 0.15
    // / 0.5 of the way from 1 at 0.75 to 0 at 1.25, giving 0.7. The body's first key is at 0.25,
    // so time 0 falls inside its wrap and gives 0.5. A time of -0.25 wraps to 0.75.
    const Case cases[] = {
        {0.0f, 0.0f, 0.5f},  {0.25f, 0.5f, 0.0f}, {0.5f, 1.0f, 0.5f},
        {0.75f, 0.5f, 1.0f}, {0.9f, 0.2f, 0.7f},  {1.0f, 0.0f, 0.5f},
        {1.25f, 0.5f, 0.0f}, {3.75f, 0.5f, 1.0f}, {-0.25f, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const float t = clip.ClipTime(c.time);
        // A loop's time range is half-open: exactly 1.0 must become 0, not stay at the end.
        EXPECT_GE(t, 0.0f);
        EXPECT_LT(t, 1.0f);
        EXPECT_NEAR(clip.SampleOffset(leg, t).y, c.leg, 1e-4f);
        EXPECT_NEAR(clip.SampleOffset(body, t).y, c.body, 1e-4f);
    }
}

class BrokenClipFile : public ::testing::Test {
protected:
    // Writes the text to a file, loads it and returns the error's message after checking that it
    // holds the path. A load that succeeds is recorded as a failure and gives an empty string,
    // which lets the caller's loop go on to its next case.
    std::string ErrorOf(const std::string& text) {
        const auto path = folder / "Broken.json";
        testing::TempFolder::WriteFile(path, text);
        try {
            AnimationClip::Load(path);
        } catch (const ContentError& error) {
            std::string message = error.what();
            EXPECT_THAT(message, HasSubstr(path.string()));
            return message;
        }
        ADD_FAILURE() << "loaded without error: " << text;
        return {};
    }

    testing::TempFolder folder;
};

TEST_F(BrokenClipFile, NamesTheFileAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"length": 1, "tracks": {)", "not valid JSON"},
        {R"([1, 2])", "a clip is a JSON object"},
        {R"({"tracks": {}})", "length: expected the clip's length"},
        {R"({"length": 0, "tracks": {}})", "length: must be above 0"},
        {R"({"length": 1, "loop": "yes", "tracks": {}})", "loop: expected true or false"},
        {R"({"length": 1})", "tracks: expected an object"},
        {R"({"length": 1, "tracks": {}, "speed": 2})", "unknown member \"speed\""},
        {R"({"length": 1, "tracks": {"Leg": {"rotaton": [[0, 1, 2, 3]]}}})",
         "tracks.\"Leg\": unknown channel \"rotaton\""},
        {R"({"length": 1, "tracks": {"Leg": {}}})", "tracks.\"Leg\": expected an object"},
        {R"({"length": 1, "tracks": {"Leg": {"rotation": []}}})",
         "tracks.\"Leg\".rotation: expected a non-empty list"},
        {R"({"length": 1, "tracks": {"Leg": {"rotation": [[0, 1, 2]]}}})",
         "tracks.\"Leg\".rotation[0]: a key is [time, x, y, z]"},
        {R"({"length": 1, "tracks": {"Leg": {"position": [[0, 0, 0, 0], [1.5, 0, 0, 0]]}}})",
         "tracks.\"Leg\".position[1]: time 1.5 lies outside the clip (0 to 1)"},
        {R"({"length": 1, "tracks": {"Leg": {"position": [[0.5, 0, 0, 0], [0.5, 1, 0, 0]]}}})",
         "tracks.\"Leg\".position[1]: key times must increase (0.5 after 0.5)"},
        {R"({"length": 1, "tracks": {"": {"position": [[0, 0, 0, 0]]}}})",
         "a track needs the path of a part"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_THAT(ErrorOf(c.text), HasSubstr(c.problem));
    }
}

TEST_F(BrokenClipFile, AMissingFileIsNamed) {
    const auto path = folder / "Nowhere.json";
    try {
        AnimationClip::Load(path);
        FAIL() << "loaded a missing file";
    } catch (const ContentError& error) {
        // Compares the whole message, so the path must come first and nothing may follow the
        // reason.
        EXPECT_EQ(std::string(error.what()), path.string() + ": cannot open the clip file");
    }
}

TEST_F(BrokenClipFile, AControllerNamesItsOwnErrorsAndTheBrokenClipFile) {
    testing::TempFolder::WriteFile(folder / "Good.json", R"({"length": 1, "tracks": {}})");
    testing::TempFolder::WriteFile(folder / "Bad.json", R"({"length": -1, "tracks": {}})");
    struct Case {
        const char* text;
        std::string file;
        const char* problem;
    };
    // The file column says which file must be blamed: the controller for its own members, the clip
    // for a clip that is broken or absent, although the caller asked for the controller.
    const Case cases[] = {
        {R"({"states": {"Idle": "Good.json"}, "layers": [{"default": "Walk"}]})",
         "Unit.controller.json", "layers[0].default: no state \"Walk\""},
        {R"({"states": {"Idle": "Good.json"}, "layers": [{"default": "Idle", "weight": 2}]})",
         "Unit.controller.json", "layers[0].weight: expected a number from 0 to 1"},
        {R"({"states": {"Idle": "Good.json"}, "layers": []})", "Unit.controller.json",
         "at least one layer"},
        {R"({"states": {"Idle": "Bad.json"}, "layers": [{"default": "Idle"}]})", "Bad.json",
         "length: must be above 0"},
        {R"({"states": {"Idle": "Gone.json"}, "layers": [{"default": "Idle"}]})", "Gone.json",
         "cannot open the clip file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto path = folder / "Unit.controller.json";
        testing::TempFolder::WriteFile(path, c.text);
        try {
            AnimatorController::Load(path);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr((folder / c.file).string() + ": "));
            EXPECT_THAT(error.what(), HasSubstr(c.problem));
        }
    }
}

}  // namespace
}  // namespace bellhop::platform
