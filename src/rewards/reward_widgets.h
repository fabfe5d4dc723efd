#pragma once

#include <string>

#include "platform/ui/ui_builder.h"

namespace cs {

/// The small pieces every reward panel shares, so the sign-in, the wheel and the market read as
/// one game: currency icons, the reward popup and the panel frame.
namespace RewardWidgets {

/// A green coin with a "$" (cash) at `layout`.
Widget& cashIcon(UiBuilder& b, GameObject& parent, std::string name, const UiLayout& layout);
/// A blue gem (diamonds) at `layout`.
Widget& diamondIcon(UiBuilder& b, GameObject& parent, std::string name, const UiLayout& layout);
/// A wallet pill: icon and amount label (named "Amount").
Label& walletPill(UiBuilder& b, GameObject& parent, std::string name, const UiLayout& layout,
                  bool diamonds);

/// The reward popup: a modal card with a title, the prize text ("Text"), a cash icon ("Cash"),
/// a diamond icon ("Diamond") and an OK button ("OK"), hidden. Returns its root.
struct Popup {
  GameObject* root = nullptr;
  Label* text = nullptr;
  GameObject* cash = nullptr;
  GameObject* diamond = nullptr;
  Button* ok = nullptr;
};
Popup popup(UiBuilder& b, GameObject& parent, std::string name);

/// A modal panel of `size` over a scrim, with a title; returns the panel.
Panel& modalPanel(UiBuilder& b, GameObject& parent, std::string name, Vec2 size,
                  const std::string& title);

}  // namespace RewardWidgets

}  // namespace cs
