// The garage's prompts: the rating stars, the enjoying prompt whose pivots replace each other
// (ask, review, sorry, follow, thanks), the follow prompt and the career message.
#include <string>

#include "garage/garage_scene_parts.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/position_tween.h"

namespace cs {
namespace {

using HAlign = Label::HAlign;
using Kind = UiBuilder::ButtonKind;

// All five pivots fill a panel of this size, so their fixed offsets depend on it. With a height of
// 300, the line under the title ends 156 below the top and the bottom buttons start 210 below it,
// which leaves 54 between them.
constexpr Vec2 kEnjoyingSize{600, 300};

/// One pivot of the enjoying prompt: the whole panel, faded and slid in when it replaces the one
/// before; a title and a line under it.
GameObject& enjoyingPivot(GarageSceneKit& kit, GameObject& panel, const char* name,
                          const char* title, const char* line) {
  const UiTheme& t = kit.b.theme();
  // Each pivot fills the same panel, so the five lie exactly over one another and are readable
  // only one at a time.
  GameObject& pivot = kit.fadingPanel(panel, name, UiLayout::fill());
  auto& slide = pivot.addComponent<PositionTween>();
  // Offsets grow upwards, so the pivot starts 24 units low and rises to its resting place at zero
  // while the panel fades in.
  slide.from = Vec3(0.0f, -24.0f, 0.0f);
  slide.to = Vec3(0.0f);
  slide.duration = 0.3f;
  slide.ease = Ease::CubicOut;
  kit.text(pivot, "Title", UiLayout::at(UiAnchor::Top, {0, -34}, {560, 40}), title, 26.0f, t.text,
           HAlign::Center);
  kit.b.sprite(pivot, "Underline", UiLayout::at(UiAnchor::Top, {0, -80}, {70, 4}), nullptr,
               t.accent);
  kit.text(pivot, "Line", UiLayout::at(UiAnchor::Top, {0, -100}, {540, 56}), line, 17.0f,
           t.textMuted, HAlign::Center, FontWeight::Regular);
  // Built hidden, because the five pivots share one rectangle and would otherwise show on top of
  // each other.
  pivot.setActive(false);
  return pivot;
}

/// The pivot's two answers, side by side at the bottom: the one the game hopes for on the right.
void answers(GarageSceneKit& kit, GameObject& pivot, const char* no,
             void (MainGarageManager::*noFn)(), const char* yes,
             void (MainGarageManager::*yesFn)()) {
  // Two 240-wide buttons with 40 at the sides fit the 600-wide panel: the left one ends at 280 and
  // the right one starts at 320. A narrower panel would eat into that gap of 40.
  kit.action(pivot, "NoButton", UiLayout::at(UiAnchor::BottomLeft, {40, 32}, {240, 58}), no, noFn);
  kit.action(pivot, "YesButton", UiLayout::at(UiAnchor::BottomRight, {-40, 32}, {240, 58}), yes,
             yesFn, Kind::Primary);
}

// Builds the five steps over each other in one modal and stores each in the scene's references, so
// the garage can switch between them. The modal's parent is stored as well, since turning that off
// takes the panel and its pivots along.
void buildEnjoyingPrompt(GarageSceneKit& kit) {
  GarageUi& ui = kit.ui;
  GameObject& panel = kit.modal("AskForEnyingParent", kEnjoyingSize);
  ui.askForEnyingParent = panel.parent();

  GameObject& ask = enjoyingPivot(kit, panel, "AskForEnyingPivot", "ENJOYING COUNTERSTEER?",
                                  "Tell us how the garage and the drives feel so far.");
  answers(kit, ask, "NOT REALLY", &MainGarageManager::NotEnyingButton, "YES, I DO!",
          &MainGarageManager::EnyingButton);
  ui.askForEnyingPivot = &ask;

  GameObject& review = enjoyingPivot(kit, panel, "EnyingPivot", "GREAT TO HEAR!",
                                     "Would you rate the game? A good word helps it grow.");
  answers(kit, review, "NO, THANKS", &MainGarageManager::NoReviewButton, "RATE THE GAME",
          &MainGarageManager::ReviewButton);
  ui.enyingPivot = &review;

  GameObject& sorry =
      enjoyingPivot(kit, panel, "NotEnyingPivot", "SORRY TO HEAR THAT",
                    "We keep improving the cars and the maps. Thank you for telling us.");
  // A closing step has one button instead of two answers. It calls the same action as the later
  // button and the last step's close button, so these exits share one path.
  kit.action(sorry, "CloseButton", UiLayout::at(UiAnchor::Bottom, {0, 32}, {240, 58}), "CLOSE",
             &MainGarageManager::DisableEnyingAsk, Kind::Primary);
  ui.notEnyingPivot = &sorry;

  GameObject& follow = enjoyingPivot(kit, panel, "EnyingFollowPivot", "FOLLOW US FOR NEWS",
                                     "New cars, maps and events come out there first.");
  // Neither button is a refusal here: the helper is reused for its layout, which is why the second
  // network gets the primary look. Refusing needs the separate button below.
  answers(kit, follow, "FACEBOOK", &MainGarageManager::OpenFacebookFromWindow, "TWITTER",
          &MainGarageManager::OpenTwitterFromWindow);
  // The two answers take up the bottom row, so the way out goes in the top right corner.
  kit.action(follow, "LaterButton", UiLayout::at(UiAnchor::TopRight, {-16, -16}, {110, 40}),
             "LATER", &MainGarageManager::DisableEnyingAsk);
  ui.enyingFollowPivot = &follow;

  GameObject& thanks =
      enjoyingPivot(kit, panel, "ThanksForEnyingPivot", "THANK YOU!", "See you on the road.");
  kit.action(thanks, "CloseButton", UiLayout::at(UiAnchor::Bottom, {0, 32}, {240, 58}), "CLOSE",
             &MainGarageManager::DisableEnyingAsk, Kind::Primary);
  ui.thanksForEnyingPivot = &thanks;
}

}  // namespace

// Builds the rating, follow, career and enjoying prompts, and leaves their objects in the scene's
// references for the garage to show and hide. Call it with a kit whose references outlive the
// call.
void buildGaragePromptPanels(GarageSceneKit& kit) {
  const UiTheme& t = kit.b.theme();
  GarageUi& ui = kit.ui;
  // Rating: five stars and the store button.
  GameObject& rate = kit.modal("RatePanel", {520, 260});
  ui.ratePanel = rate.parent();
  kit.text(rate, "Title", UiLayout::at(UiAnchor::Top, {0, -24}, {480, 40}),
           "ENJOYING COUNTERSTEER?", 24.0f, t.text, HAlign::Center);
  // The stars are 60 wide and 70 apart, so their centres fall at -140, -70, 0, 70 and 140,
  // symmetric about the panel's middle.
  for (int i = 0; i < 5; ++i) {
    // Object names count from 1 and the slots in the references from 0: the object star1 is stored
    // in slot 0.
    Button& star =
        kit.b.button(rate, "star" + std::to_string(i + 1),
                     UiLayout::centeredAt(UiAnchor::Center, {-140.0f + 70.0f * i, 10}, {60, 60}),
                     "", UiBuilder::ButtonKind::Quiet);
    Label& lit = kit.text(star.gameObject(), "Lit", UiLayout::fill(), "\xE2\x98\x85", 34.0f,
                          t.accent, HAlign::Center);
    // Both marks fill the button, so they coincide. The rating starts with no star lit.
    lit.gameObject().setActive(false);
    // The lit mark must be the first child.
    kit.text(star.gameObject(), "Dim", UiLayout::fill(), "\xE2\x98\x86", 34.0f, t.textMuted,
             HAlign::Center);
    // The pointer is captured by value because the local reference is gone when the star is
    // pressed. The object it points to carries the button itself.
    GameObject* starObject = &star.gameObject();
    // The click has to say which star was pressed, so it needs the function overload of bind; the
    // other one takes only actions without arguments.
    kit.bind(star, [starObject](MainGarageManager& m) { m.OnStarClick(*starObject); });
    ui.stars[size_t(i)] = &star.gameObject();
  }
  kit.action(rate, "RateButton", UiLayout::at(UiAnchor::Bottom, {0, 24}, {220, 56}), "RATE",
             &MainGarageManager::OpenStore, UiBuilder::ButtonKind::Primary);

  // The follow prompt and its thanks.
  GameObject& follow = kit.modal("AskForFollowingParent", {520, 240}, &ui.askForFollowingPivot);
  ui.askForFollowingParent = follow.parent();
  // The modal call above fills in this pivot, so the tween can be added only after it. Its end
  // points keep their defaults here, unlike those of the enjoying pivots.
  ui.askForFollowingPivot->addComponent<PositionTween>();
  kit.text(follow, "Title", UiLayout::at(UiAnchor::Top, {0, -28}, {480, 40}), "FOLLOW US FOR NEWS",
           24.0f, t.text, HAlign::Center);
  kit.action(follow, "FacebookButton", UiLayout::at(UiAnchor::BottomLeft, {30, 90}, {220, 54}),
             "FACEBOOK", &MainGarageManager::OpenFacebookFromWindowAsk);
  kit.action(follow, "TwitterButton", UiLayout::at(UiAnchor::BottomRight, {-30, 90}, {220, 54}),
             "TWITTER", &MainGarageManager::OpenTwitterFromWindowAsk);
  kit.action(follow, "CloseButton", UiLayout::at(UiAnchor::Bottom, {0, 20}, {200, 52}), "LATER",
             &MainGarageManager::DisableFollowAsk, UiBuilder::ButtonKind::Primary);
  // Placed beside the panel under the same parent, not inside it. The panel reaches 120 below the
  // centre and this text starts at 130, so it appears just under the panel and disappears with the
  // parent.
  GameObject& thanks =
      kit.fadingPanel(*follow.parent(), "ThanksForFollowing",
                      UiLayout::centeredAt(UiAnchor::Center, {0, -150}, {400, 40}));
  kit.text(thanks, "Text", UiLayout::fill(), "THANK YOU!", 22.0f, t.success, HAlign::Center);
  thanks.addComponent<PositionTween>();
  thanks.setActive(false);
  ui.thanksForFollowingPivot = &thanks;

  GameObject& career = kit.modal("CareerCreatedParent", {520, 220});
  ui.careerCreatedParent = career.parent();
  kit.text(career, "Title", UiLayout::at(UiAnchor::Top, {0, -30}, {480, 40}), "CAREER CREATED",
           26.0f, t.text, HAlign::Center);
  kit.action(career, "OkButton", UiLayout::at(UiAnchor::Bottom, {0, 24}, {200, 56}), "OK",
             &MainGarageManager::CloseCareerCreatedParent, UiBuilder::ButtonKind::Primary);
  buildEnjoyingPrompt(kit);
}

}  // namespace cs
