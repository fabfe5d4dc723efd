#pragma once

#include <string_view>

namespace cs {

/// The roles of the rewarded-video placements. Each role's placement id comes from the
/// configuration file ("placements"); a role without an entry uses its own name as the id.
namespace AdPlacement {
inline constexpr std::string_view kGarageFreeGold = "garageFreeGold";
inline constexpr std::string_view kGarageFreeDiamonds = "garageFreeDiamonds";
inline constexpr std::string_view kGarageTryCar = "garageTryCar";
inline constexpr std::string_view kGarageCustomization = "garageCustomization";
inline constexpr std::string_view kSignIn = "signIn";
inline constexpr std::string_view kLoadingScreen = "loadingScreen";
inline constexpr std::string_view kPause = "pause";
inline constexpr std::string_view kPickupOfferPlain = "pickupOfferPlain";
inline constexpr std::string_view kPickupOfferBonus = "pickupOfferBonus";
inline constexpr std::string_view kChallengeFinish = "challengeFinish";
inline constexpr std::string_view kTimeTrialRevive = "timeTrialRevive";
}  // namespace AdPlacement

}  // namespace cs
