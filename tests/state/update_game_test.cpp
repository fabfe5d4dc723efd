/*
 * Seeds a recording store with per-car keys, runs the career repair, then reads back the resulting
 * keys. Each test uses a fresh store, so keys and commit counts start anew.
 */
#include <gtest/gtest.h>

#include "state/recording_save_store.h"
#include "state/save_store_x.h"
#include "state/update_game.h"

namespace cs {
namespace {

using test::RecordingSaveStore;

TEST(UpdateGame, CopiesTheOldPerCarKeysIntoThePlayersLayout) {
  RecordingSaveStore s;
  SaveStoreX::SetStringArray(s, "PlayerNames", {std::string("p")});
  // IDs and numbers pair by index: "010" with "1" gives the 0101 keys, "040" with "2" gives 0402.
  // The repaired keys put the player name "p" in front.
  SaveStoreX::SetStringArray(s, "pMyCarsID", {std::string("010"), std::string("040")});
  SaveStoreX::SetStringArray(s, "pMyCarsNo", {std::string("1"), std::string("2")});
  s.setString("0101CurrentRimID", "005");
  s.setInt("0101CurrentEngineLevel", 3);
  // 0.25 and 7.5 are exact in binary, which lets the checks below use plain equality.
  s.setFloat("0101CurrentHoodMetallic", 0.25f);
  s.setFloat("0402StockCarViewDistance", 7.5f);
  const Color caliper{0.1f, 0.2f, 0.3f, 1.0f};
  SaveStoreX::SetColor(s, "0402CurrentCaliperColor", caliper);

  UpdateGame::UpdateCareerCurrentCarBug(s);

  EXPECT_EQ(s.getString("p0101CurrentRimID"), "005");
  EXPECT_EQ(s.getInt("p0101CurrentEngineLevel"), 3);
  EXPECT_EQ(s.getFloat("p0101CurrentHoodMetallic"), 0.25f);
  EXPECT_EQ(s.getFloat("p0402StockCarViewDistance"), 7.5f);
  EXPECT_EQ(SaveStoreX::GetColor(s, "p0402CurrentCaliperColor"), caliper);
  // No sticker key was seeded, so "000" has to come from the repair.
  for (const char* k :
       {"CurrentFrontWindowStickerID", "CurrentRearWindowStickerID", "CurrentSideWindowStickerID"})
    EXPECT_EQ(s.getString(std::string("p0402") + k), "000") << k;
  EXPECT_EQ(s.commits(), 1) << "the whole repair is one transaction";
}

TEST(UpdateGame, ArraysOfDifferentLengthsRepairOnlyTheCarsBothName) {
  RecordingSaveStore s;
  SaveStoreX::SetStringArray(s, "PlayerNames", {std::string("")});
  SaveStoreX::SetStringArray(s, "MyCarsID", {std::string("010"), std::string("040")});
  // Only index 0 has both halves, giving 0101.
  SaveStoreX::SetStringArray(s, "MyCarsNo", {std::string("1")});
  UpdateGame::UpdateCareerCurrentCarBug(s);
  EXPECT_EQ(s.getString("0101CurrentFrontWindowStickerID"), "000");
  // This is the key that joining "040" with an empty number would produce.
  EXPECT_FALSE(s.hasKey("040CurrentFrontWindowStickerID"));
}

}  // namespace
}  // namespace cs
