/*
 * Builds cars through CarAssembly from an in-memory save and checks what ends up in the shared
 * statics of TheManager and CurrentCar. The usual path is that own() writes a car's stock keys and
 * the saved current id, the test overrides some keys, and a Create call reads them and publishes
 * the built objects. Overrides therefore go after own() and before the build. Tests that build
 * several cars clear the engine between rounds and make a new CarPosition, since clearing takes
 * the old one away while the save store keeps its keys.
 */
#include <gtest/gtest.h>
#include <limits>

#include "car_assembly_fixture.h"
#include "cars/assembly/brake_button_for_light.h"
#include "cars/assembly/performance_manager.h"
#include "cars/caliper_mount.h"
#include "cars/car_keeper.h"
#include "cars/mesh_shadow_editor.h"
#include "cars/part_keeper_simple.h"
#include "platform/audio/audio_source.h"
#include "platform/core/image.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/projector.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"
#include "state/save_store_x.h"

namespace cs::test {
namespace {

TEST_F(CarAssemblyTest, TheDrivableCarIsBuiltAtItsPositionAndWired) {
  // A pose away from the origin and turned by 90 degrees, so that a build which ignored the
  // position object or copied only half of its pose would fail below.
  m_position->transform().setPositionAndRotation({10.0f, 0.5f, -4.0f},
                                                 quatFromEulerDegrees({0.0f, 90.0f, 0.0f}));
  GameObject& car = drivableCar("100");
  EXPECT_EQ(car.name(), "100_Car");
  EXPECT_EQ(TheManager::currentCarID, "100");
  // The level is the record's requiredLevel, not a value read from the save.
  EXPECT_EQ(TheManager::currentCarLevel, 5);
  EXPECT_NEAR(glm::length(car.transform().position() - Vec3(10.0f, 0.5f, -4.0f)), 0.0f, 1e-4f);
  EXPECT_NEAR(car.transform().eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(TheManager::carController.get(), car.getComponent<VehicleController>());
  EXPECT_TRUE(CurrentCar::carInstantiated);
  // Performance from the record: stock torque and top speed through the controller's scaling.
  EXPECT_NEAR(TheManager::carController->settings.engineTorque, 580.0f / 1.4f, 1e-2f);
  // The tail lights glow, the rest wait.
  EXPECT_TRUE(CurrentCar::backLensFlares->activeSelf());
  EXPECT_FALSE(CurrentCar::brakeLensFlares->activeSelf());
  EXPECT_FALSE(CurrentCar::headLensFlares->activeSelf());
  // Stock rims and tyres, on all four wheels.
  for (const auto& rim : CurrentCar::rims) {
    ASSERT_TRUE(rim);
    EXPECT_EQ(rim->name(), "Rim020");
  }
  EXPECT_TRUE(TheManager::offroadAudioSource);
  EXPECT_FALSE(TheManager::offroadAudioSource->gameObject().activeSelf());
  EXPECT_TRUE(TheManager::skidMat);
  EXPECT_TRUE(TheManager::defaultOffroadParticle);
  EXPECT_EQ(CurrentCar::nosLights.size(), 2u) << "one nitro flame per brake lamp";
  ASSERT_TRUE(CurrentCar::headLight);
  EXPECT_NEAR(CurrentCar::headLight->transform().localPosition().x, 0.0f, 1e-5f);
  // The flare pivots stand 4.5 m ahead and behind the parts, a metre up.
  ASSERT_TRUE(FrontLens::pivot);
  // The length of the difference covers all three axes in one check, so a pivot that is off
  // sideways fails as well as one at the wrong distance.
  EXPECT_NEAR(glm::length(FrontLens::pivot->transform().localPosition() - Vec3(0.0f, 1.0f, 4.5f)),
              0.0f, 1e-5f);
  EXPECT_NEAR(
      glm::length(RearLensFlare::pivot->transform().localPosition() - Vec3(0.0f, 1.0f, -4.5f)),
      0.0f, 1e-5f);
  // Every body part is on the car layer.
  EXPECT_EQ(car.find("Parts/Body")->layer(), 9);
}

TEST_F(CarAssemblyTest, TheUnderglowReplacesTheShadowOnlyWithLeds) {
  struct Case {
    bool menu;
    int led;
  };
  // Both kinds of build run with the LEDs on and off. The drivable car swaps one projector for the
  // other, while the menu model ignores the key.
  const Case cases[] = {{false, 1}, {false, 0}, {true, 1}, {true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.menu ? "menu" : "drivable") << " led " << c.led);
    own("050");
    // The store outlives m_engine.clear(), so the key is written for each case rather than left to
    // what the round before it put there.
    m_store.setInt("050CarLedEnabled", c.led);
    if (c.menu) {
      CarAssembly::CreateCarForMenu(*m_position, true);
    } else {
      CarAssembly::CreateCarForGamePlay(*m_position);
      const CarKeeper* keeper = CurrentCar::carKeeper.get();
      ASSERT_TRUE(keeper);
      // Exactly one of the two projector links is set: led 1 gives a glow and no shadow, led 0 a
      // shadow and no glow.
      EXPECT_EQ(bool(keeper->ledProjector), c.led == 1);
      EXPECT_EQ(bool(keeper->shadowProjector), c.led == 0);
      if (c.led == 1) {
        const Projector* glow = keeper->ledProjector->getComponent<Projector>();
        EXPECT_EQ(glow->material, CurrentCar::materials.carLedMat);
        EXPECT_NEAR(keeper->ledProjector->transform().localPosition().y, 2.0f - 0.1f, 1e-5f);
      }
    }
    // The projectors are counted after a frame, so that what the build replaced has had the chance
    // to go.
    m_engine.frame(1.0f / 60.0f);
    const auto projectors = m_engine.findComponents<Projector>();
    int shadows = 0, leds = 0;
    // The conditional yields the counter itself, so each projector raises one of the two. Whatever
    // does not wear the LED material counts as a shadow.
    for (const Projector* p : projectors)
      (p->material == CurrentCar::materials.carLedMat ? leds : shadows) += 1;
    // The menu model's baked shadow stays: only the car asset's own projector is replaced.
    EXPECT_EQ(leds, c.menu ? 0 : c.led);
    // A drivable car with led 1 leaves 1 - 1 = 0 shadows and with led 0 leaves one; the menu model
    // keeps its one in both cases.
    EXPECT_EQ(shadows, c.menu ? 1 : 1 - c.led);
    m_engine.clear();
    m_position = &m_engine.createObject("CarPosition");
  }
}

// A damaged save (a camber beyond the stance page's 15 degrees, a height that is not a number)
// builds a whole car: straight wheels, the shortest travel.
TEST_F(CarAssemblyTest, TheSavedStanceIsClampedAndCamberPushesTheWheelsOut) {
  // NaN compares false with every number, so range checks written as "too low" or "too high" both
  // miss it. The last case holds the build to a defined result, and EXPECT_NEAR would itself fail
  // if a NaN reached the wheels.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float height, camber;
    float travel;   ///< what the wheels get
    float applied;  ///< the camber the wheels get
  };
  const Case cases[] = {
      {0.01f, 0.0f, 0.06f, 0.0f},  // too low: the shortest travel
      {0.9f, 0.0f, 0.5f, 0.0f},    // too high: the longest
      {0.2f, 15.0f, 0.2f, 15.0f},  // full camber: fronts out 3.75 cm, rears 7.5 cm
      {0.2f, 40.0f, 0.2f, 0.0f},   // beyond the page's range: straight wheels
      {0.2f, -3.0f, 0.2f, 0.0f},   // negative: straight too
      {nan, nan, 0.06f, 0.0f},     // not numbers: straight, the shortest travel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " / " << c.camber);
    own("010");
    m_store.setFloat("010CurrentSuspensionHeightValue", c.height);
    m_store.setFloat("010CurrentCamberValue", c.camber);
    CarAssembly::CreateCarForGamePlay(*m_position);
    const auto wheels = CarAssembly::wheelColliders();
    const StockCarProperties& stock = TheManager::currentCarProperties;
    // The kept stock positions must stay free of camber. The push is added to them afresh each
    // time, so if they already contained it, every further stance change would move the wheels out
    // again.
    EXPECT_NEAR(CurrentCar::stockFrontPositionX, stock.stockFrontPositionX, 1e-5f);
    EXPECT_NEAR(CurrentCar::stockRearPositionX, stock.stockRearPositionX, 1e-5f);
    // The order is front left, front right, rear left, rear right, with the left side on negative
    // x. With a stock front x of 0.8 and a camber of 15, the front wheels belong at -0.8375 and
    // 0.8375. The rear push is twice as large for the same angle.
    const float out[4] = {-(stock.stockFrontPositionX + c.applied / 400.0f),
                          stock.stockFrontPositionX + c.applied / 400.0f,
                          -(stock.stockRearPositionX + c.applied / 200.0f),
                          stock.stockRearPositionX + c.applied / 200.0f};
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(wheels[i]);
      EXPECT_NEAR(wheels[i]->suspensionDistance, c.travel, 1e-6f);
      EXPECT_FLOAT_EQ(wheels[i]->camber, c.applied);
      EXPECT_NEAR(wheels[i]->transform().localPosition().x, out[i], 1e-5f);
      EXPECT_FLOAT_EQ(wheels[i]->damper, CarAssembly::kWheelDamper);
    }
    m_engine.clear();
    m_position = &m_engine.createObject("CarPosition");
  }
}

TEST_F(CarAssemblyTest, BrakeAndReverseFlaresFollowTheDrivingDirection) {
  drivableCar("010");
  VehicleController& controller = *TheManager::carController;
  // Automatic shifting is off so that the controller does not change the gear a case has chosen,
  // and the delay is zero so that a shift is complete within the few steps run below.
  controller.settings.automaticGear = false;
  controller.settings.gearShiftingDelay = 0.0f;
  m_engine.fixedSteps(1);
  struct Case {
    int gear;
    bool pressed;
    bool brake, reverse;
  };
  // Gear 0 is a forward gear and not neutral: direction() gives 1 for it and -1 for gear -1. The
  // cases run in this order on one car, so each also shows that the lamps of the case before it
  // went out.
  const Case cases[] = {
      {0, true, true, false},    // forwards, brake pressed: brake lamps
      {0, false, false, false},  // forwards, released
      {-1, true, false, true},  // backwards with the brake pressed: reversing lamps, no brake lamps
      {-1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gear " << c.gear << (c.pressed ? " pressed" : " released"));
    // With this table the shift happens once, at the third case. The two fixed steps let it take
    // effect before direction() is read, since the choice between brake and reversing lamps hangs
    // on it.
    if (controller.currentGear() != c.gear) {
      ASSERT_TRUE(controller.shiftTo(c.gear));
      m_engine.fixedSteps(2);
    }
    ASSERT_EQ(controller.direction(), c.gear < 0 ? -1 : 1);
    TheManager::SetActiveLensFlares(c.pressed);
    EXPECT_EQ(CurrentCar::brakeLensFlares->activeSelf(), c.brake);
    EXPECT_EQ(CurrentCar::reverseLensFlares->activeSelf(), c.reverse);
  }
}

TEST_F(CarAssemblyTest, BrakeGlowIsTwiceTheEmission) {
  drivableCar("010");
  // An emission of 0.7 must read back as 1.4. Zero comes last, so the loop also shows the glow
  // going out after it was lit.
  for (float emission : {0.5f, 0.7f, 1.0f, 0.0f}) {
    TheManager::SetBrakeMaterial(emission);
    EXPECT_FLOAT_EQ(CurrentCar::materials.brakeLightMat->getFloat(Material::kIntensity),
                    2.0f * emission);
  }
  // The material the car's tail lamps wear is the one that glows.
  EXPECT_EQ(
      CurrentCar::carObject->find("Parts/TailLights")->getComponent<MeshRenderer>()->materials[0],
      CurrentCar::materials.brakeLightMat);
}

TEST_F(CarAssemblyTest, PaintComesFromTheSavedKeys) {
  own("030");
  // Body and hood get different colours, so a hood that simply took the body paint would be
  // caught.
  const Color body(0.1f, 0.2f, 0.9f, 1.0f), hood(0.9f, 0.1f, 0.1f, 1.0f),
      vinyl(1.0f, 0.8f, 0.0f, 1.0f);
  SaveStoreX::SetColor(m_store, "030CurrentBodyColor", body);
  SaveStoreX::SetColor(m_store, "030CurrentHoodColor", hood);
  SaveStoreX::SetColor(m_store, "030CurrentVinylColor", vinyl);
  m_store.setString("030CurrentVinylType", "Camouflage");
  m_store.setString("030CurrentVinylName", "002");
  m_store.setFloat("030CurrentBodySoftness", 0.5f);
  m_store.setFloat("030CurrentBodyMetallic", 0.7f);
  // own() has written the stock keys, so a missing value has to be made by deleting one.
  m_store.deleteKey("030CurrentSpoilerColor");
  m_store.deleteKey("030CurrentSpoilerMetallic");
  Resources& resources = m_engine.resources();
  // No car is built here. GetMaterials must run first to provide the materials,
  // GetCurrentCarValues then reads the saved keys into the shared state, and SetPartColors brings
  // the two together.
  CarAssembly::GetMaterials(resources);
  CarAssembly::GetCurrentCarValues(resources, true);
  CarAssembly::SetPartColors(resources);
  const CarMaterials& m = CurrentCar::materials;
  EXPECT_EQ(m.carMainMaterial->color(), body);
  EXPECT_EQ(m.hoodMat->color(), hood);
  // A saved softness of 0.5 reaches the paint twice: scaled to 0.46 as its glossiness and unscaled
  // as its reflection glossiness.
  EXPECT_FLOAT_EQ(m.carMainMaterial->getFloat(Material::kGlossiness), 0.5f * 0.92f);
  EXPECT_FLOAT_EQ(m.carMainMaterial->getFloat(Material::kReflectionGlossiness), 0.5f);
  EXPECT_FLOAT_EQ(m.carMainMaterial->getFloat(Material::kMetallic), 0.7f);
  const auto camo = resources.load<Image>("Vinyls/Camouflage/002");
  for (const Material* p : {m.carMainMaterial.get(), m.hoodMat.get(), m.roofMat.get()}) {
    EXPECT_EQ(p->getTexture(Material::kOverlayMainTex), camo);
    EXPECT_EQ(p->getColor(Material::kOverlayColor), vinyl);
  }
  EXPECT_FALSE(m.spoilerMat->hasTexture(Material::kOverlayMainTex))
      << "the spoiler carries no vinyl";
  // An absent colour paints transparent black, an absent metallic 0.
  EXPECT_EQ(m.spoilerMat->color(), Color::clear());
  EXPECT_FLOAT_EQ(m.spoilerMat->getFloat(Material::kMetallic), 0.0f);
  // Window and rim colours were not overridden, so they still hold what own() wrote from the
  // record.
  EXPECT_EQ(m.windowMat->color(), TheManager::currentCarProperties.stockWindowColor);
  EXPECT_EQ(m.rimMat->color(), TheManager::currentCarProperties.stockRimColor);
}

TEST_F(CarAssemblyTest, ACarWithNoRecordBecomesTheFirstCarNotThePreviousOne) {
  Resources& resources = m_engine.resources();
  own("010");
  // A rim marks car 010's saved looks, so the test can tell whether they were read along with its
  // record. Car 120 is granted second because own() moves the saved current id to the car it
  // grants.
  m_store.setString("010CurrentRimID", "050");
  own("120");
  CarAssembly::GetCurrentCarValues(resources, true);
  ASSERT_EQ(TheManager::currentCarProperties.carID, "120");
  m_store.setString("CurrentCarID", "999");
  // Capturing starts after the good read of car 120, so the expected message can only come from
  // the read of the unknown id.
  Log::Capture log;
  CarAssembly::GetCurrentCarValues(resources, true);
  EXPECT_EQ(TheManager::currentCarID, "010");
  EXPECT_EQ(TheManager::currentCarProperties.carID, "010") << "not the stale record of 120";
  EXPECT_EQ(TheManager::currentCarLevel,
            resources.load<StockCarProperties>("CarPrefabs/010_Car")->requiredLevel);
  EXPECT_EQ(CurrentCar::currentRimID, "050") << "car 010's own looks";
  EXPECT_TRUE(log.contains("No car \"999\" in the catalogue; using car 010 instead"));
  EXPECT_EQ(m_store.getString("CurrentCarID"), "999") << "reading values writes nothing";
}

TEST_F(CarAssemblyTest, BadSavedPartsStillBuildACarOnItsStockWheels) {
  own("120");
  // The rim id, the tyre size and the vinyl type are each made unknown, while the stock values
  // stay in the record for the build to fall back on.
  m_store.setString("120CurrentRimID", "777");
  m_store.setString("120CurrentTireSizeID", "990");
  m_store.setString("120CurrentVinylType", "Chrome");
  Log::Capture log;
  CarAssembly::CreateCarForGamePlay(*m_position);
  const StockCarProperties& stock = TheManager::currentCarProperties;
  // A guard for the scale check in the loop: if the stock tyre size also gave a rim scale of 1,
  // that check would pass whichever of the two ids the scale was taken from.
  ASSERT_NE(CarAssembly::CurrentRimSize(stock.stockTireSizeID), 1.0f) << "shows the scale's source";
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(CurrentCar::rims[i]);
    ASSERT_TRUE(CurrentCar::tires[i]);
    EXPECT_EQ(CurrentCar::rims[i]->name(), "Rim" + stock.stockRimID);
    EXPECT_EQ(CurrentCar::tires[i]->name(), "Tire" + stock.stockTireSizeID);
    // An unknown size scales its rims by 1, even on the stock tyre it falls back to.
    EXPECT_NEAR(glm::length(CurrentCar::rims[i]->transform().localScale() - Vec3(1.0f)), 0.0f,
                1e-6f);
  }
  // The fallback is for this build: the saved ids stay, in the state and in the save.
  EXPECT_EQ(CurrentCar::currentRimID, "777");
  EXPECT_EQ(CurrentCar::currentTireSizeID, "990");
  EXPECT_EQ(m_store.getString("120CurrentRimID"), "777");
  EXPECT_EQ(m_store.getString("120CurrentTireSizeID"), "990");
  EXPECT_TRUE(
      log.contains("Car 120: no rim Wheels/Rims/777; fitting its stock rim Wheels/Rims/060"));
  EXPECT_TRUE(log.contains("Car 120: no tyre Wheels/Tires/Standard/990_Tire"));
  // Only the vinyl type was changed, so the path joins the bad type with the stock name "000". The
  // overlay then falls back to the plain vinyl.
  EXPECT_TRUE(log.contains("Car 120: no vinyl Vinyls/Chrome/000"));
  EXPECT_EQ(CurrentCar::materials.carMainMaterial->getTexture(Material::kOverlayMainTex),
            m_engine.resources().load<Image>("Vinyls/Plain/000"));
}

TEST_F(CarAssemblyTest, CalipersGoToTheirWheelsRightOnesMirrored) {
  drivableCar("150");
  const auto wheels = CarAssembly::wheelColliders();
  ASSERT_EQ(CurrentCar::calipers.size(), 4u);
  // Even indices are left wheels and odd ones right. A right caliper is the same model with its x
  // scale set to -1, so the wheel order decides which ones are mirrored.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    GameObject& caliper = *CurrentCar::calipers[i];
    EXPECT_TRUE(caliper.compareTag("caliper"));
    const auto* mount = caliper.getComponent<CaliperMount>();
    ASSERT_TRUE(mount);
    EXPECT_EQ(mount->wheel.get(), wheels[i]);
    EXPECT_EQ(mount->leftHand, i % 2 == 0);
    EXPECT_FLOAT_EQ(caliper.transform().localScale().x, i % 2 == 0 ? 1.0f : -1.0f);
  }
  // They ride with the wheel's centre.
  m_engine.frame(1.0f / 60.0f);
  Vec3 centre;
  Quat spin;
  // worldPose fills in both a position and a rotation, and just the position is compared here.
  wheels[0]->worldPose(centre, spin);
  EXPECT_NEAR(glm::length(CurrentCar::calipers[0]->transform().position() - centre), 0.0f, 1e-4f);
}

TEST_F(CarAssemblyTest, TheMenuModelGetsItsShadowAndLosesItsShadowEditor) {
  own("200");
  CarAssembly::CreateCarForMenu(*m_position, true);
  GameObject* parts = CurrentCar::carPartsSimple.get();
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->name(), "200_PartsSimple");
  EXPECT_TRUE(parts->find("CarShadow"));
  // The shadow editor is looked for after a frame, by which time its removal must have taken
  // effect.
  m_engine.frame(1.0f / 60.0f);
  EXPECT_FALSE(parts->getComponent<MeshShadowEditor>());
  EXPECT_EQ(parts->find("Body")->layer(), 9);
  for (const auto& tire : CurrentCar::tires) EXPECT_TRUE(tire);
  // A menu model has no wheel colliders: its stance moves the wheel mounts.
  CurrentCar::stockFrontPositionX = TheManager::currentCarProperties.stockFrontPositionX;
  // The first argument is the camber, and 20 / 400 gives the 0.05 expected below. It lies beyond
  // the 15 degrees accepted from a save, so the limit belongs to reading the saved value and not
  // to SetSuspension.
  CarAssembly::SetSuspension(20.0f, 0.2f);
  const auto* keeper = CurrentCar::currentPartKeeperSimple.get();
  EXPECT_NEAR(keeper->wheelPositions[1]->transform().localPosition().x,
              CurrentCar::stockFrontPositionX + 0.05f, 1e-5f);
}

TEST_F(CarAssemblyTest, CarSoundsSwitchTogether) {
  GameObject& car = drivableCar("090");
  // Passing true takes in sources on inactive objects, which matters because the offroad source
  // starts on one.
  const auto sources = car.getComponentsInChildren<AudioSource>(true);
  // Without at least two sources the loops below would pass while checking little or nothing.
  ASSERT_GE(sources.size(), 2u);
  CarAssembly::EnableCarSounds(false);
  for (const AudioSource* s : sources) EXPECT_FALSE(s->enabled());
  CarAssembly::EnableCarSounds(true);
  for (const AudioSource* s : sources) EXPECT_TRUE(s->enabled());
}

TEST_F(CarAssemblyTest, TheEnginePitchFollowsTheLevelOnlyWhereTheCarAsksForIt) {
  drivableCar("080");  // its model lists a pitch per engine level
  // Changing the key has no effect on the running controller until SetCarPerformance reads the
  // save again. The level is used directly as the index into enginePitch, so level 4 picks the
  // fifth entry.
  m_store.setInt("080CurrentEngineLevel", 4);
  TheManager::SetCarPerformance();
  EXPECT_FLOAT_EQ(TheManager::carController->settings.maxEngineSoundPitch,
                  CurrentCar::carKeeper->enginePitch[4]);
  m_engine.clear();
  m_position = &m_engine.createObject("CarPosition");
  drivableCar("010");
  // The same upgrade to level 4 is made on a car that must keep its pitch, so the value is noted
  // before the change.
  const float before = TheManager::carController->settings.maxEngineSoundPitch;
  m_store.setInt("010CurrentEngineLevel", 4);
  TheManager::SetCarPerformance();
  EXPECT_FLOAT_EQ(TheManager::carController->settings.maxEngineSoundPitch, before);
}

TEST_F(CarAssemblyTest, TheChaseCameraFollowsTheCarAtItsViewDistance) {
  struct Case {
    float multiplier;
    float distanceFactor, heightFactor;
  };
  // Both factors are straight lines in the multiplier m: the distance is 1 + 1.5 * (m - 0.87) and
  // the height 0.98 + 0.2 * (m - 0.87). For m = 1.5 that gives 1 + 0.945 = 1.945 and 0.98 + 0.126
  // = 1.106.
  const Case cases[] = {
      {1.0f, 1.195f, 1.006f},  // the first-run setting
      {0.87f, 1.0f, 0.98f},    // the shortest the setting goes: the car's own distance
      {1.5f, 1.945f, 1.106f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    // The multiplier is saved before the car is made, because the camera rig is set up during the
    // build.
    m_store.setFloat("CarViewDistanceMultiplier", c.multiplier);
    GameObject& car = drivableCar("130");
    GameObject* rig = CurrentCar::chaseCamera.get();
    ASSERT_TRUE(rig);
    const ChaseCamera* chase = rig->getComponent<ChaseCamera>();
    ASSERT_TRUE(chase);
    EXPECT_EQ(chase->target.get(), &car);
    EXPECT_NEAR(chase->lookAtHeight, car.find("c")->transform().localPosition().y, 1e-5f);
    EXPECT_NEAR(chase->distance,
                TheManager::currentCarProperties.stockCarViewDistance * c.distanceFactor, 1e-4f);
    // A default ChaseCamera supplies the base height, so the check follows that default if it
    // changes.
    EXPECT_NEAR(chase->height, ChaseCamera().height * c.heightFactor, 1e-4f);
    EXPECT_EQ(chase->hoodMount, CurrentCar::carKeeper->hoodCameraTransform);
    EXPECT_EQ(chase->cockpitMount, CurrentCar::carKeeper->insideCameraTransform);
    EXPECT_EQ(TheManager::mainGamePlayCam.get(), rig->getComponent<Camera>());
    EXPECT_EQ(CurrentCar::cameraPosition.get(), rig);
    m_engine.clear();
    m_position = &m_engine.createObject("CarPosition");
  }
}

TEST_F(CarAssemblyTest, TheBrakeButtonLightsTheBrakesWhileHeld) {
  drivableCar("010");
  GameObject& button = m_engine.createObject("BrakeButton");
  auto& brake = button.addComponent<BrakeButtonForLight>();
  brake.press();
  // Pressing sets an emission of 0.7, which the material shows doubled as 1.4. The car is in a
  // forward gear, so the brake lamps light and not the reversing ones.
  EXPECT_FLOAT_EQ(CurrentCar::materials.brakeLightMat->getFloat(Material::kIntensity), 1.4f);
  EXPECT_TRUE(CurrentCar::brakeLensFlares->activeSelf());
  brake.release();
  EXPECT_FLOAT_EQ(CurrentCar::materials.brakeLightMat->getFloat(Material::kIntensity), 0.0f);
  EXPECT_FALSE(CurrentCar::brakeLensFlares->activeSelf());
}

TEST_F(CarAssemblyTest, APerformanceManagerShowsTheSavedCurrentCar) {
  own("125");
  // The shared state is made to disagree with the save on purpose, so the manager passes only if
  // it goes by the saved id.
  TheManager::currentCarID = "010";
  GameObject& stage = m_engine.createObject("Stage");
  // The stage is inactive while the component is added, which leaves time to set carPosition.
  // Switching the stage on then starts the manager, and it builds the car at once.
  stage.setActive(false);
  auto& manager = stage.addComponent<PerformanceManager>();
  manager.carPosition = m_position;
  stage.setActive(true);
  EXPECT_EQ(TheManager::currentCarID, "125");
  ASSERT_TRUE(manager.car);
  EXPECT_EQ(manager.currentPartsName, "125_PartsSimple");
  EXPECT_EQ(manager.car.get(), CurrentCar::carPartsSimple.get());
}

// The rig under the model: the car settles on its wheels at the height it was modelled at, and
// drives off when given gas.
TEST_F(CarAssemblyTest, TheCarStandsOnItsWheelsAndDrives) {
  GameObject& ground = m_engine.createObject("Ground");
  auto& floor = ground.addComponent<BoxCollider>();
  // A box 1 high centred at -0.5 has its top face at y = 0, the height at which the body should
  // come to rest. The car starts 0.3 above it.
  floor.size = {200.0f, 1.0f, 200.0f};
  floor.center = {0.0f, -0.5f, 0.0f};
  m_position->transform().setPosition({0.0f, 0.3f, 0.0f});
  GameObject& car = drivableCar("040");
  // 150 frames of 0.02 s give the suspension 3 seconds to settle before the height is measured.
  for (int i = 0; i < 150; ++i) m_engine.frame(0.02f);
  EXPECT_NEAR(car.transform().position().y, 0.0f, 0.08f)
      << "the body should rest where it was modelled";
  EXPECT_NEAR(car.transform().up().y, 1.0f, 0.01f);
  for (const WheelCollider* wheel : CarAssembly::wheelColliders()) EXPECT_TRUE(wheel->isGrounded());
  VehicleController& controller = *TheManager::carController;
  // The input holds its value from frame to frame, so setting the gas once keeps it down for the 3
  // seconds that follow.
  controller.input.gas = 1.0f;
  for (int i = 0; i < 150; ++i) m_engine.frame(0.02f);
  EXPECT_GT(controller.speed(), 30.0f);
  EXPECT_GT(car.transform().position().z, 5.0f) << "it drives along its nose";
}

}  // namespace
}  // namespace cs::test
