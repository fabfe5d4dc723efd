#include <gtest/gtest.h>

#include "cars/car_keeper.h"
#include "cars/stock_car_catalog.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth_clips.h"
#include "platform/render/particle_system.h"
#include "test_track_world.h"

namespace cs {
namespace {

using test::TestTrackWorld;

bool isBelow(const GameObject* o, const GameObject& car) {
  for (; o; o = o->parent())
    if (o == &car) return true;
  return false;
}

// The game drives the cars the assembly builds; their nitro, turbo, blow-off and skid effects
// must reach the behaviour from the car's own objects, for every car of the catalogue.
TEST(AssembledCarEffects, EveryCatalogueCarHasItsSoundsAndSparksWired) {
  const StockCarCatalog catalog = StockCarCatalog::load(CS_ASSET_ROOT);
  ASSERT_FALSE(catalog.cars().empty());
  int ownSkidPitches = 0;  // cars whose skid pitch is not the behaviour's default
  for (const CarCatalogEntry& entry : catalog.cars()) {
    const std::string& id = entry.properties.carID;
    SCOPED_TRACE(id);
    TestTrackWorld world(TestTrackWorld::AssembledCar{id, nullptr});
    ASSERT_TRUE(world.hasCar());
    const CarBehaviour& b = *world.behaviour;
    const GameObject& car = world.carObject();
    for (const AudioSource* sound :
         {b.nitroSound.get(), b.turboSound.get(), b.blowOffSound.get()}) {
      ASSERT_NE(sound, nullptr);
      EXPECT_TRUE(isBelow(&sound->gameObject(), car)) << "the car's own sound";
    }
    EXPECT_EQ(int(b.blowOffClips.size()), SynthClips::kBlowOffVariants);
    EXPECT_NE(b.skidClip, nullptr);
    EXPECT_FLOAT_EQ(b.skidAudioPitch, car.getComponent<CarKeeper>()->skidAudioPitch);
    if (b.skidAudioPitch != 1.0f) ++ownSkidPitches;
    ASSERT_EQ(b.wheelStates().size(), 4u);
    for (const CarWheelState& wheel : b.wheelStates()) {
      EXPECT_NE(wheel.skidSound.get(), nullptr);
      EXPECT_NE(wheel.rimSparkles.get(), nullptr);
    }
  }
  EXPECT_GT(ownSkidPitches, 0) << "the catalogue's skid pitches all read as the default";
}

}  // namespace
}  // namespace cs
