#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/BellhopError.h"
#include "utilities/HandleTable.h"

namespace bellhop::utilities {
namespace {

struct Guest {
    int id = 0;
};

// Customers arrive and leave in any order for a long time: every handle of a
// guest that left finds nothing, even once its slot holds another guest, and
// every guest still here is found by its own handle.
TEST(HandleTableTest, StaleHandlesFindNothingThroughLongChurn) {
    std::vector<Guest> guests(64);
    for (int i = 0; i < 64; ++i) {
        guests[i].id = i;
    }
    HandleTable<Guest> table;
    std::vector<std::pair<Handle<Guest>, Guest*>> here;
    std::vector<Handle<Guest>> gone;
    uint32_t next = 0;
    for (int step = 0; step < 2000; ++step) {
        // A fixed, irregular pattern of arrivals and departures.
        const bool arrive = here.size() < 3 || (here.size() < 40 && (step * 7) % 5 < 3);
        if (arrive) {
            Guest* guest = nullptr;
            for (Guest& candidate : guests) {
                if (table.Find(&candidate).IsNull()) {
                    guest = &candidate;
                    break;
                }
            }
            ASSERT_NE(guest, nullptr);
            here.emplace_back(table.Add(guest), guest);
        } else {
            const size_t leaving = (next++ * 13) % here.size();
            ASSERT_TRUE(table.Remove(here[leaving].first));
            gone.push_back(here[leaving].first);
            here.erase(here.begin() + static_cast<long>(leaving));
        }
    }
    ASSERT_FALSE(gone.empty());
    EXPECT_EQ(table.Size(), here.size());
    for (const auto& [handle, guest] : here) {
        EXPECT_EQ(table.Get(handle), guest);
        EXPECT_EQ(table.Find(guest), handle);
    }
    for (const auto& handle : gone) {
        EXPECT_EQ(table.Get(handle), nullptr) << handle.Text();
        EXPECT_FALSE(table.Remove(handle)) << "a stale handle removes nobody";
    }
    EXPECT_EQ(table.Size(), here.size());
}

TEST(HandleTableTest, NullHandlesAndBadListings) {
    HandleTable<Guest> table;
    Guest guest;
    const Handle<Guest> none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_FALSE(none);
    EXPECT_EQ(table.Get(none), nullptr);
    EXPECT_FALSE(table.Remove(none));

    const Handle<Guest> handle = table.Add(&guest);
    EXPECT_TRUE(handle);
    EXPECT_THROW(table.Add(&guest), platform::BellhopError);
    EXPECT_THROW(table.Add(nullptr), platform::BellhopError);
    EXPECT_EQ(table.Size(), 1u);

    // Listed again after leaving: a new handle, the old one stays dead.
    ASSERT_TRUE(table.Remove(handle));
    const Handle<Guest> again = table.Add(&guest);
    EXPECT_NE(again, handle);
    EXPECT_EQ(table.Get(handle), nullptr);
    EXPECT_EQ(table.Get(again), &guest);
}

}  // namespace
}  // namespace bellhop::utilities
