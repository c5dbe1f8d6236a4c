/*
 * Runs the array, list and collection helpers on small literal containers: removing and appending
 * in place, shuffling, picking at random and taking a tail. Where a random outcome is judged, the
 * test passes in its own generator with a fixed seed, so a run repeats exactly. Outcomes are then
 * compared with a second generator of the same seed, or counted over many rounds. Misuse has to
 * surface as a BellhopError.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "platform/BellhopError.h"
#include "platform/Random.h"
#include "utilities/ArrayUtils.h"
#include "utilities/ExtensionMethods.h"
#include "utilities/ListUtils.h"

namespace bellhop::utilities {
namespace {

using Ints = std::vector<int>;

TEST(ArrayUtilsTest, RemoveAtAndRemove) {
    Ints values = {1, 2, 3, 2};
    ArrayUtils::RemoveAt(values, 0);
    EXPECT_EQ(values, (Ints{2, 3, 2}));
    EXPECT_TRUE(ArrayUtils::Remove(values, 2));
    EXPECT_EQ(values, (Ints{3, 2}));  // only the first match goes
    EXPECT_FALSE(ArrayUtils::Remove(values, 9));
    EXPECT_EQ(values, (Ints{3, 2}));
}

TEST(ArrayUtilsTest, RemoveAtOutsideTheArrayThrows) {
    Ints values = {1, 2};
    try {
        // Index 2 equals the size, the smallest index past the end, so a bounds check that is off
        // by one shows here.
        ArrayUtils::RemoveAt(values, 2);
        FAIL() << "index 2 of 2 was accepted";
    } catch (const platform::BellhopError& error) {
        EXPECT_STREQ(error.what(), "ArrayUtils::RemoveAt: index 2 is outside an array of 2");
    }
    EXPECT_EQ(values, (Ints{1, 2}));
}

TEST(ArrayUtilsTest, AddAndAddRange) {
    std::vector<std::string> names = {"a"};
    ArrayUtils::Add(names, "b");
    const std::array<std::string, 2> more = {"c", "d"};
    ArrayUtils::AddRange(names, more);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(ArrayUtilsTest, AddRangeOfItsOwnElements) {
    // Growing moves the elements the range points at; the copy must not read
    // freed memory.
    std::vector<std::string> names = {"long enough to live on the heap 1", "heap 2", "x"};
    // Asks for capacity equal to the size, so that appending has to reallocate. With spare room
    // the source range would stay valid and the test could pass without proving anything.
    names.shrink_to_fit();
    ArrayUtils::AddRange(names, std::span<const std::string>(names).subspan(0, 2));
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[3], "long enough to live on the heap 1");
    EXPECT_EQ(names[4], "heap 2");
    Ints values = {1, 2};
    // Here the source is the whole vector, so its length has to be fixed before growth. Reading
    // the size while appending would chase a moving end.
    ArrayUtils::AddRange(values, values);
    EXPECT_EQ(values, (Ints{1, 2, 1, 2}));
}

TEST(ListUtilsTest, ShuffleIsASeededPermutation) {
    const Ints original = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    platform::Random first(21u);
    platform::Random second(21u);
    Ints a = original;
    Ints b = original;
    ListUtils::Shuffle(a, first);
    ListUtils::Shuffle(b, second);
    EXPECT_EQ(a, b);
    // A correct shuffle may return the original order, once in 10! = 3628800 tries. The fixed seed
    // keeps this check from failing now and then.
    EXPECT_NE(a, original);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), original.begin()));

    // Sizes 0 and 1 leave nothing to swap. An unsigned "size minus one" would wrap around for the
    // empty vector.
    Ints empty;
    ListUtils::Shuffle(empty);
    Ints one = {7};
    ListUtils::Shuffle(one);
    EXPECT_EQ(one, (Ints{7}));
}

TEST(ListUtilsTest, EveryOrderIsEquallyLikely) {
    platform::Random random(8u);
    std::map<Ints, int> seen;
    for (int i = 0; i < 6000; ++i) {
        Ints values = {1, 2, 3};
        ListUtils::Shuffle(values, random);
        ++seen[values];
    }
    // Three distinct values have 3! = 6 orders, so 6000 rounds average 1000 for each. The standard
    // deviation is about 29, which makes 150 roughly five of them. The size is asserted first
    // because an order that never came up has no map entry and the loop below would miss it.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        EXPECT_NEAR(count, 1000, 150);
    }
}

TEST(ExtensionMethodsTest, GetRandomReachesEveryElement) {
    const Ints values = {10, 20, 30};
    platform::Random random(4u);
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) {
        ++seen[ExtensionMethods::GetRandom(values, random)];
    }
    EXPECT_EQ(seen.size(), 3u);
    Ints one = {5};
    ExtensionMethods::GetRandom(one) = 6;  // a reference into the collection
    EXPECT_EQ(one[0], 6);
}

TEST(ExtensionMethodsTest, GetRandomOfNothingThrows) {
    const Ints empty;
    EXPECT_THROW(ExtensionMethods::GetRandom(empty), platform::BellhopError);
}

TEST(ExtensionMethodsTest, TakeLast) {
    const std::list<int> values = {1, 2, 3, 4};
    struct Case {
        int count;
        Ints result;
    };
    // A count past the size yields the whole list, and zero or a negative count yields nothing.
    // The source is a std::list, so the helper has to manage without random access.
    for (const Case& c : {Case{2, {3, 4}}, Case{4, {1, 2, 3, 4}}, Case{9, {1, 2, 3, 4}},
                          Case{0, {}}, Case{-1, {}}}) {
        EXPECT_EQ(ExtensionMethods::TakeLast(values, c.count), c.result) << c.count;
    }
}

}  // namespace
}  // namespace bellhop::utilities
