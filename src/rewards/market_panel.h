#pragma once

#include "platform/ui/ui_builder.h"

namespace cs {

class ShopManager;

/// Builds the market under `parent` (a canvas or a full-screen widget) as the hidden object
/// "Market" and keeps it in `TheManager::marketParent` (the controller registers itself in
/// `TheManager::shopManager`). Inside: the wallet ("CashPill"/"DiamondPill"), the exchange card
/// "Exchange" with its button "ExchangeButton", the close button "CloseMarket", the boxes
/// "Confirmation" ("Yes", "No") and "NotEnoughDiamonds" ("OK"), and the gift-card panel "Gift"
/// with "Card1Button".."Card3Button", "Continue" and (loading-gift mode) "SkipGift".
ShopManager& buildMarketPanel(UiBuilder& b, GameObject& parent);

/// Opens the market in `mode` (`AdsControl::marketType`: 1 market, 2 loading gift), building it
/// under `parent` first when the running scene has none yet. Returns its controller.
ShopManager& OpenMarket(UiBuilder& b, GameObject& parent, int mode = 1);

}  // namespace cs
