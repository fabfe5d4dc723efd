/*
 * Builds the widgets of the daily sign-in and ties them to the SignDays controller placed on their
 * holder. buildSignInPanel makes holder and controller first, then the panel with its tiles and
 * buttons, then the give-up box and the popup, which hang under the same root so that hiding the
 * root hides them all. Next it hands the controller its references and makes the clicks call it.
 * Which tile or button is shown later is not decided here; only the starting state is set, and the
 * root is hidden last.
 */
#include "rewards/sign_in_panel.h"

#include <string>

#include "platform/ui/scale_tween.h"
#include "platform/ui/ui_images.h"
#include "rewards/car_icon.h"
#include "rewards/enable_hook.h"
#include "rewards/reward_widgets.h"
#include "rewards/sign_buttons.h"
#include "rewards/sign_days.h"
#include "state/number_format.h"

namespace cs {

namespace {

using Kind = UiBuilder::ButtonKind;
constexpr float kTileWidth = 132.0f;
constexpr float kTileHeight = 200.0f;
constexpr float kTileGap = 14.0f;

// Builds one day tile and records it and its pulse in the controller's arrays at `index`, which
// must therefore be 0 to 6.
void buildTile(UiBuilder& b, SignDays& sign, GameObject& row, int index) {
  const UiTheme& t = b.theme();
  const int day = index + 1;
  // Centres the row on the fourth tile: index 3 gives 0, index 0 gives -3 * 146 = -438. The outer
  // edges lie at 504 either side, inside the 1040-wide row.
  const float x = (index - 3) * (kTileWidth + kTileGap);
  Sprite& tile = b.sprite(row, "Day" + std::to_string(day),
                          UiLayout::centeredAt(UiAnchor::Center, {x, 0}, {kTileWidth, kTileHeight}),
                          nullptr, t.panelRaised);
  tile.setCornerRadius(t.panelRadius);
  GameObject& o = tile.gameObject();

  // The mark of the day that can be taken now: an accent frame and a "TODAY" badge.
  Widget& mark = b.group(o, "OK", UiLayout::fill());
  // The frame reaches four units beyond the tile and the inner fill, created after it, covers all
  // but that rim. The corner radius grows by the same four to keep the rim even.
  Sprite& frame = b.sprite(mark.gameObject(), "Frame", UiLayout::fill(-4, -4, -4, -4), nullptr,
                           fade(t.accent, 0.9f));
  frame.setCornerRadius(t.panelRadius + 4);
  frame.setRaycastTarget(false);
  Sprite& inner = b.sprite(mark.gameObject(), "Inner", UiLayout::fill(), nullptr, t.panelRaised);
  inner.setCornerRadius(t.panelRadius);
  inner.setRaycastTarget(false);
  Sprite& badge =
      b.sprite(mark.gameObject(), "Badge", UiLayout::centeredAt(UiAnchor::Bottom, {0, 0}, {92, 26}),
               nullptr, t.accent);
  badge.setCornerRadius(13);
  badge.setRaycastTarget(false);
  b.label(badge.gameObject(), "Text", UiLayout::fill(), "TODAY", t.captionSize, FontWeight::Bold);
  mark.gameObject().setActive(false);

  Label& title = b.label(o, "Title", UiLayout::at(UiAnchor::Top, {0, -12}, {kTileWidth, 28}),
                         "DAY " + std::to_string(day), 20.0f, FontWeight::Bold);
  title.setColor(t.textMuted);
  // The tile reads its amount from the reward table, so a change there shows here without an edit.
  const SignReward reward = signRewardForDay(day);
  const UiLayout icon = UiLayout::centeredAt(UiAnchor::Center, {0, 8}, {64, 64});
  std::string amount;
  if (reward.car) {
    // The colour only tells the two car days apart: red for day 2, gold for the other.
    carIcon(b, o, "Icon", UiLayout::centeredAt(UiAnchor::Center, {0, 8}, {110, 70}),
            day == 2 ? Color{0.95f, 0.25f, 0.2f, 1.0f} : Color{0.98f, 0.75f, 0.1f, 1.0f});
    amount = "NEW CAR";
  } else if (reward.diamonds) {
    RewardWidgets::diamondIcon(b, o, "Icon", icon);
    amount = formatNumber(reward.amount, NumberFormat::N0);
  } else {
    RewardWidgets::cashIcon(b, o, "Icon", UiLayout::centeredAt(UiAnchor::Center, {0, 8}, {58, 58}));
    amount = formatNumber(reward.amount, NumberFormat::N0);
  }
  Label& value = b.label(o, "Amount", UiLayout::at(UiAnchor::Bottom, {0, 34}, {kTileWidth, 30}),
                         amount, 24.0f, FontWeight::Bold);
  value.setColor(reward.car ? t.accent : reward.diamonds ? t.diamond : t.cash);
  if (reward.car) {
    Label& only = b.label(o, "VideoOnly", UiLayout::at(UiAnchor::Top, {0, -38}, {kTileWidth, 20}),
                          "VIDEO", t.captionSize - 3, FontWeight::Bold);
    only.setColor(t.secondary);
  }

  // The pulse swells the tile by 6 percent. With its frame it is 140 wide and grows to 148.4,
  // about 8 units past the tile's resting edge, which still fits the gap of 14.
  auto& pulse = o.addComponent<ScaleTween>();
  pulse.from = {1.0f, 1.0f, 1.0f};
  pulse.to = {1.06f, 1.06f, 1.0f};
  pulse.duration = 0.7f;
  pulse.ease = Ease::QuadInOut;
  pulse.loop = UiTweenLoop::PingPong;
  sign.days[index] = &o;
  sign.dayScale[index] = &pulse;
}

}  // namespace

SignDays& buildSignInPanel(UiBuilder& b, GameObject& parent) {
  const UiTheme& t = b.theme();
  Widget& holder = b.group(parent, "SignIn", UiLayout::fill());
  SignDays& sign = holder.gameObject().addComponent<SignDays>();

  Panel& panel =
      RewardWidgets::modalPanel(b, holder.gameObject(), "SignPanel", {1120, 560}, "DAILY SIGN-IN");
  // The object to show and hide is the parent that modalPanel puts around the panel, not the panel
  // itself.
  GameObject& root = *panel.gameObject().parent();
  GameObject& p = panel.gameObject();
  Label& sub = b.label(p, "Subtitle", UiLayout::at(UiAnchor::Top, {0, -80}, {900, 28}),
                       "Come back every day: seven days, seven rewards", 20.0f);
  sub.setColor(t.textMuted);

  Label& cash = RewardWidgets::walletPill(
      b, p, "CashPill", UiLayout::at(UiAnchor::TopLeft, {24, -22}, {190, 44}), false);
  Label& diamonds = RewardWidgets::walletPill(
      b, p, "DiamondPill", UiLayout::at(UiAnchor::TopLeft, {226, -22}, {150, 44}), true);

  Widget& row = b.group(p, "Days", UiLayout::centeredAt(UiAnchor::Center, {0, 10}, {1040, 220}));
  for (int i = 0; i < SignDays::kDayCount; ++i) buildTile(b, sign, row.gameObject(), i);

  Widget& buttons = b.group(p, "Buttons", UiLayout::band(UiAnchor::Bottom, 70, 26));
  // Claim and GiveUp share the left place, WatchX2 and Watch the right one. At most one of each
  // pair may be active, or they cover each other.
  Button& claim =
      b.button(buttons.gameObject(), "Claim",
               UiLayout::centeredAt(UiAnchor::Center, {-150, 0}, {260, 62}), "CLAIM", Kind::Quiet);
  Button& x2 =
      b.button(buttons.gameObject(), "WatchX2",
               UiLayout::centeredAt(UiAnchor::Center, {150, 0}, {300, 62}), "WATCH VIDEO  x2");
  Button& watch = b.button(buttons.gameObject(), "Watch",
                           UiLayout::centeredAt(UiAnchor::Center, {150, 0}, {320, 62}),
                           "WATCH VIDEO FOR THE CAR");
  Button& giveUp = b.button(buttons.gameObject(), "GiveUp",
                            UiLayout::centeredAt(UiAnchor::Center, {-150, 0}, {220, 62}), "GIVE UP",
                            Kind::Quiet);
  Label& comeBack = b.label(buttons.gameObject(), "ComeBack", UiLayout::fill(),
                            "Today's reward is taken. Come back tomorrow!", 22.0f);
  comeBack.setColor(t.textMuted);
  // All four buttons start hidden while the come-back label stays active, in line with its rule of
  // standing in when no take button is shown.
  for (Button* btn : {&claim, &x2, &watch, &giveUp}) btn->gameObject().setActive(false);

  Button& close = b.button(p, "Close", UiLayout::at(UiAnchor::TopRight, {-18, -18}, {52, 52}), "X",
                           Kind::Quiet);
  CloseSignButton::attach(close, root);

  // Give-up box.
  Panel& confirm = RewardWidgets::modalPanel(b, root, "Confirm", {560, 280}, "GIVE UP THE CAR?");
  Label& warn = b.label(confirm.gameObject(), "Text",
                        UiLayout::centeredAt(UiAnchor::Center, {0, 4}, {500, 60}),
                        "The car of this day cannot be won later.", 22.0f);
  warn.style().wrap = true;
  Button& yes =
      b.button(confirm.gameObject(), "Yes", UiLayout::at(UiAnchor::BottomLeft, {40, 26}, {210, 58}),
               "GIVE UP", Kind::Quiet);
  Button& no = b.button(confirm.gameObject(), "No",
                        UiLayout::at(UiAnchor::BottomRight, {-40, 26}, {210, 58}), "KEEP IT");
  // Only the parent is switched off, and that same object becomes `sign.confirm`; showing the
  // inner panel alone would not bring the box up.
  confirm.gameObject().parent()->setActive(false);

  RewardWidgets::Popup popup = RewardWidgets::popup(b, root, "Effect");

  sign.getButton = &claim.gameObject();
  sign.watchButton = &watch.gameObject();
  sign.giveUp = &giveUp.gameObject();
  sign.watchButtonx2 = &x2.gameObject();
  sign.cashLabel = &cash;
  sign.DiamondLabel = &diamonds;
  sign.confirm = confirm.gameObject().parent();
  sign.signPanel = &root;
  sign.effect = popup.root;
  sign.signRewardLabel = popup.text;
  sign.cashIcon = popup.cash;
  sign.diamondIcon = popup.diamond;
  sign.comeBackLabel = &comeBack.gameObject();

  // The handlers hold this reference and test it before each call, so a click does nothing once
  // the controller is gone.
  Ref<SignDays> self(&sign);
  // Each button passes its own object to GetRewards, which tells the free way from the video by
  // the name "Claim"; renaming that button would change what it grants.
  auto take = [self](Button& button) {
    Ref<GameObject> pressed(&button.gameObject());
    button.onClick = [self, pressed](const UiPointerEvent&) {
      if (self && pressed) self->GetRewards(*pressed);
    };
  };
  for (Button* btn : {&claim, &x2, &watch}) take(*btn);
  giveUp.onClick = [self](const UiPointerEvent&) {
    if (self) self->GiveUp();
  };
  yes.onClick = [self](const UiPointerEvent&) {
    if (self) self->Yes();
  };
  no.onClick = [self](const UiPointerEvent&) {
    if (self) self->No();
  };
  popup.ok->onClick = [self](const UiPointerEvent&) {
    if (self) self->CloseEffect();
  };
  // The hook must sit on the root, which is shown and hidden; the holder stays active and would
  // not report each opening.
  auto& hook = root.addComponent<EnableHook>();
  hook.onEnabled = [self] {
    if (self) self->OnPanelEnabled();
  };
  // Only the root is hidden. The holder stays active so that the controller can start and check
  // for a new day while the panel is closed.
  root.setActive(false);
  return sign;
}

}  // namespace cs
