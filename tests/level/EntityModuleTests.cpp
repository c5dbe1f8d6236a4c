#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Context.h"
#include "core/Injector.h"
#include "level/GameManager.h"
#include "level/LevelTestSupport.h"
#include "level/LevelView.h"
#include "level/Module.h"
#include "level/entity/EntityModule.h"

namespace bellhop::level {
namespace {

using testing::PlaceAt;
using testing::SavedGameFixture;

// The play state's way of adding the module: constructed with its view,
// injected from the root context, initialised; disposed at the end of play.
TEST_F(SavedGameFixture, EntityModuleIsWiredFromTheContextAndEmptiesItsRegistriesOnDispose) {
    GameManager manager(config);
    LevelView levelView;
    EntityModuleView view;
    core::Context context;
    core::Injector injector(context);
    context.Install({&injector, &manager, &levelView});

    std::vector<std::unique_ptr<Module<>>> modules;
    modules.push_back(std::make_unique<EntityModule>(&view));
    injector.Inject(modules.back().get());
    modules.back()->Initialize();

    PlaceAt room({0, 0, 0});
    manager.Entities.push_back(&room);
    manager.AreasMap.Add(1, nullptr);
    modules.back()->Dispose();
    EXPECT_TRUE(manager.Entities.empty());
    EXPECT_TRUE(manager.AreasMap.Empty());
    EXPECT_TRUE(manager.Rooms.empty());
    EXPECT_EQ(manager.Elevator, nullptr);
}

}  // namespace
}  // namespace bellhop::level
