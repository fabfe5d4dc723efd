#pragma once

namespace cs {

class SceneManager;

/// "RewardGallery": the gift cards of the market's loading-gift mode on their own, for looking at
/// them (`--scene RewardGallery`, then press a card).
void registerRewardGalleryScene(SceneManager& scenes);

}  // namespace cs
