/*
 * Rewrites per-car save values under keys that begin with the player's name. The suffix tables,
 * one per kind of value, list what is carried over; the one method walks the players and their
 * cars and, for each suffix, reads the unprefixed key and writes the prefixed one. Old keys are
 * read but not removed. The writes fall inside one transaction, committed after the last car.
 */
#include "state/update_game.h"

#include <array>
#include <string>

#include "state/save_store_x.h"

namespace cs {

namespace {

// Ids belong here and not with the ints: they are text whose leading zeros count, as in "000". A
// suffix must match the saved key letter for letter, since a misspelled one still compiles and
// merely reads a different key.
constexpr std::array kStringSuffixes = {"CurrentBackBumperID",
                                        "CurrentFrontBumperID",
                                        "CurrentHoodID",
                                        "CurrentSidePanelID",
                                        "CurrentWideBodyID",
                                        "CurrentSpoilerID",
                                        "CurrentRoofScoopID",
                                        "CurrentLedID",
                                        "CurrentBarID",
                                        "CurrentTireSizeID",
                                        "CurrentTireType",
                                        "CurrentRimID",
                                        "CurrentRimType",
                                        "CurrentTireSideID",
                                        "CurrentVinylType",
                                        "CurrentVinylName",
                                        "CurrentBuildType",
                                        "CurrentFrontWindowStickerType",
                                        "CurrentBackWindowStickerType",
                                        "CurrentSideWindowStickerType"};

// After ElectricLevel the same twelve parts come twice, once with Current and once with Stock; a
// part added to one half needs its twin in the other.
constexpr std::array kIntSuffixes = {"ElectricLevel",
                                     "CurrentEngineLevel",
                                     "CurrentTransmissionLevel",
                                     "CurrentGearLevel",
                                     "CurrentNOSLevel",
                                     "CurrentTurboLevel",
                                     "CurrentSuperchargerLevel",
                                     "CurrentSteeringLevel",
                                     "CurrentTireLevel",
                                     "CurrentSuspensionLevel",
                                     "CurrentBrakeLevel",
                                     "CurrentECULevel",
                                     "CurrentFuelTankLevel",
                                     "StockEngineLevel",
                                     "StockTransmissionLevel",
                                     "StockGearLevel",
                                     "StockNOSLevel",
                                     "StockTurboLevel",
                                     "StockSuperchargerLevel",
                                     "StockSteeringLevel",
                                     "StockTireLevel",
                                     "StockSuspensionLevel",
                                     "StockBrakeLevel",
                                     "StockECULevel",
                                     "StockFuelTankLevel"};

constexpr std::array kGlossParts = {
    "Spoiler",     "Hood",  "Roof",       "RoofScoop", "TrunkLid", "WideBody", "RearBumper",
    "FrontBumper", "Doors", "SideSkirts", "HoodInlet", "Caliper",  "Bar"};

// Part names differ between kinds: the bumper is RearBumper here but BackBumper among the string
// keys, so the tables cannot be generated from one common part list.
constexpr std::array kColorSuffixes = {
    "CurrentRearBumperColor", "CurrentFrontBumperColor", "CurrentSideSkirtsColor",
    "CurrentWideBodyColor",   "CurrentDoorsColor",       "CurrentHoodColor",
    "CurrentRoofColor",       "CurrentTrunkLidColor",    "CurrentSpoilerColor",
    "CurrentHoodInletColor",  "CurrentRoofScoopColor",   "CurrentCaliperColor",
    "CurrentLedColor",        "CurrentBarColor",         "CurrentRimColor",
    "CurrentVinylColor",      "CurrentFrontWindowColor", "CurrentRearWindowColor",
    "CurrentSideWindowColor", "CurrentFrontLightColor",  "CurrentRearLightColor"};

std::vector<std::string> floatSuffixes() {
  std::vector<std::string> out = {"StockTorque",    "StockTopSpeed",        "StockHandling",
                                  "StockGearDelay", "CurrentVinylSoftness", "CurrentVinylMetallic"};
  // Each part yields two keys, Hood giving CurrentHoodSoftness and CurrentHoodMetallic. Thirteen
  // parts make 26 entries, and with the 6 before and the 8 after them the list holds 40.
  for (const char* p : kGlossParts) {
    out.push_back(std::string("Current") + p + "Softness");
    out.push_back(std::string("Current") + p + "Metallic");
  }
  for (const char* s : {"CurrentRimSoftness", "CurrentRimMetallic", "CurrentWeight",
                        "CurrentSuspensionHeight", "CurrentCamber", "CurrentCarAttraction",
                        "CurrentCarPointMultiplier", "StockCarViewDistance"})
    out.emplace_back(s);
  return out;
}

void copyColor(SaveStore& store, const std::string& from, const std::string& to) {
  SaveStoreX::SetColor(store, to, SaveStoreX::GetColor(store, from));
}

}  // namespace

void UpdateGame::UpdateCareerCurrentCarBug(SaveStore& store) {
  // Built on the first call and then kept, as the names depend on neither player nor car.
  static const std::vector<std::string> kFloats = floatSuffixes();
  SaveTransaction t(store);
  for (const std::string& p : SaveStoreX::GetStringArray(store, "PlayerNames")) {
    const auto ids = SaveStoreX::GetStringArray(store, p + "MyCarsID");
    const auto numbers = SaveStoreX::GetStringArray(store, p + "MyCarsNo");
    // The lists are parallel, entry j of both describing one car. With 3 ids and 2 numbers, two
    // cars are copied and the third id is passed over.
    const std::size_t count = std::min(ids.size(), numbers.size());
    for (std::size_t j = 0; j < count; ++j) {
      const std::string o = ids[j] + numbers[j];
      // For player "P1", id "010" and number "2", o is "0102" and n is "P10102", so
      // "0102CurrentHoodID" is copied to "P10102CurrentHoodID".
      const std::string n = p + o;
      for (const char* s : kStringSuffixes) store.setString(n + s, store.getString(o + s));
      for (const char* s : kIntSuffixes) store.setInt(n + s, store.getInt(o + s));
      for (const std::string& s : kFloats) store.setFloat(n + s, store.getFloat(o + s));
      for (const char* s : kColorSuffixes) copyColor(store, o + s, n + s);
      // Reset, not copied: the string table has carried the sticker types over, but the chosen ids
      // start again at "000".
      store.setString(n + "CurrentFrontWindowStickerID", "000");
      store.setString(n + "CurrentRearWindowStickerID", "000");
      store.setString(n + "CurrentSideWindowStickerID", "000");
      copyColor(store, o + "CurrentCaliperColor", n + "CurrentCaliperColor");
    }
  }
  t.commit();
}

}  // namespace cs
