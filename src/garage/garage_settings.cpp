// The settings overlay and the prompts: units, controller, gears, graphics, view distance, the
// rating, enjoying and follow prompts and the career message.
#include <string>

#include "garage/garage_rewards_links.h"
#include "garage/main_garage_manager.h"
#include "garage/map_keeper.h"
#include "garage/menu_state.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/widget.h"
#include "state/the_manager.h"

namespace cs {
namespace {

constexpr const char* kStorePage = "https://countersteer.example/store";
constexpr const char* kFacebookPage = "https://countersteer.example/facebook";
constexpr const char* kTwitterPage = "https://countersteer.example/twitter";
constexpr const char* kCareerMessage =
    "  This is your test car to help you start driving. Complete the available challenges and "
    "drive to the Car Shop to buy your first car. Good luck!";

// An unset button is skipped, so a setter still stores its choice when the page has no such
// button.
void colour(const Ref<Button>& b, const Color& c) {
  if (Button* button = b.get()) button->setColor(c);
}

}  // namespace

// Lights the selected button and dims the other two: 1 gives dim, lit, dim. A value outside 0 to 2
// dims all three.
void MainGarageManager::colourChoice(const std::array<Ref<Button>, 3>& buttons, int selected) {
  for (int i = 0; i < 3; ++i)
    colour(buttons[size_t(i)], i == selected ? activeButtonColor : deactiveButtonColor);
}

void MainGarageManager::applyUnitLabels(const char* distance, const char* speed) {
  for (const Ref<Label>& l : ui.kmLabels)
    if (Label* label = l.get()) label->setText(distance);
  for (const Ref<Label>& l : ui.kmhLabels)
    if (Label* label = l.get()) label->setText(speed);
}

// The multiplier and the unit are set before the labels are refreshed, because UpdateKMLabels
// reads currentDistanceUnit and WriteStatistics reads mileMultiplier. The statistics are rewritten
// only for an owned car in a built line-up.
void MainGarageManager::UseKM() {
  colour(ui.kmButton, activeButtonColor);
  colour(ui.mileButton, deactiveButtonColor);
  mileMultiplier = 1.0f;
  TheManager::store().setString(TheManager::currentPlayerName + "DistanceUnit", "KM");
  TheManager::currentDistanceUnit = "KM";
  applyUnitLabels("KM", "KMH");
  UpdateMainLabels();
  UpdateKMLabels();
  if (garageLoaded && shownCarOwned()) WriteStatistics(true);
}

void MainGarageManager::UseMile() {
  colour(ui.mileButton, activeButtonColor);
  colour(ui.kmButton, deactiveButtonColor);
  mileMultiplier = kMileMultiplier;
  // The saved word is "Mile" while the unit shown on labels is "MI", so code that reads this key
  // must not compare it with the label text.
  TheManager::store().setString(TheManager::currentPlayerName + "DistanceUnit", "Mile");
  TheManager::currentDistanceUnit = "MI";
  applyUnitLabels("MI", "MPH");
  UpdateMainLabels();
  UpdateKMLabels();
  if (garageLoaded && shownCarOwned()) WriteStatistics(true);
}

// Also reaches the map labels, which applyUnitLabels leaves alone, and takes the text from
// currentDistanceUnit, so that must be current before the call.
void MainGarageManager::UpdateKMLabels() {
  for (const Ref<Label>& l : mapKMLabels)
    if (Label* label = l.get()) label->setText(TheManager::currentDistanceUnit);
  for (const Ref<Label>& l : ui.kmLabels)
    if (Label* label = l.get()) label->setText(TheManager::currentDistanceUnit);
}

// The type is both the saved value and the index of the button to light, so the order of
// controllerButtons must match the saved numbers.
void MainGarageManager::setController(int type) {
  TheManager::store().setInt(TheManager::currentPlayerName + "CurrentControllerType", type);
  colourChoice(ui.controllerButtons, type);
}

void MainGarageManager::ManualShiftingButton() {
  colour(ui.manualButton, controllerActivatedColor);
  colour(ui.automaticButton, controllerDefaultColor);
  TheManager::store().setInt(TheManager::currentPlayerName + "CurrentGearShiftingType", 1);
}

void MainGarageManager::AutomaticShiftingButton() {
  colour(ui.automaticButton, controllerActivatedColor);
  colour(ui.manualButton, controllerDefaultColor);
  TheManager::store().setInt(TheManager::currentPlayerName + "CurrentGearShiftingType", 0);
}

// The key has no player name in it, so the level is shared by all players, unlike the controller
// and gear choices. It must be stored first, since SetGraphicsQuality reads the level back from
// the store.
void MainGarageManager::setGraphics(int level) {
  TheManager::store().setInt("CurrentGraphicsLevel", level);
  colourChoice(ui.graphicsButtons, level);
  SetGraphicsQuality();
}

void MainGarageManager::SetGraphicsQuality() {
  // The renderer's level carries the shadow and resolution choices; ambient occlusion only
  // exists at the high level.
  if (Renderer* renderer = engine().service<Renderer>())
    renderer->setGraphicsLevel(TheManager::store().getInt("CurrentGraphicsLevel"));
}

void MainGarageManager::SetCameraViewDistance() {
  const Slider* slider = ui.viewDistanceSlider.get();
  if (!slider) return;
  // Maps the slider linearly: 0 stores 0.9, 0.5 stores 1.025 and 1 stores 1.15.
  TheManager::store().setFloat(TheManager::currentPlayerName + "CarViewDistanceMultiplier",
                               slider->value() * 0.25f + 0.9f);
}

// Works from the settings menu only. Whether the offer was visible is noted before it is hidden,
// so that CloseControls can bring back an offer that was showing and leave a hidden one hidden.
void MainGarageManager::OpenControls() {
  if (currentAltMenu != "SettingsMenu") return;
  menu::show(ui.settingsPanel, false);
  menu::show(ui.controlsPage, true);
  // The video offer's card under the wallet would cover the steering sliders' heading.
  m_offerBeforeControls = ui.rewardOfferPanel && ui.rewardOfferPanel->activeSelf();
  menu::show(ui.rewardOfferPanel, false);
  ChangeTitle("CONTROLS");
}

void MainGarageManager::CloseControls() {
  menu::show(ui.controlsPage, false);
  if (m_offerBeforeControls) menu::show(ui.rewardOfferPanel, true);
  // Cleared after use, so a second close does not bring the offer back.
  m_offerBeforeControls = false;
  menu::show(ui.settingsPanel, true);
  ChangeTitle("SETTINGS");
}

void MainGarageManager::ShowRatePanel() {
  menu::show(ui.ratePanel, true);
}

// Turns off the stars of the old rating, reads the new one from the clicked object's name and
// lights that many. With num at 5, a click on "star3" turns five off, sets num to 3 and lights
// three. Any other name keeps num and lights the old rating again. The lit look is each star's
// first child.
void MainGarageManager::OnStarClick(GameObject& star) {
  const auto lit = [this](int count, bool on) {
    for (int i = 0; i < count && i < 5; ++i)
      if (GameObject* s = ui.stars[size_t(i)].get(); s && !s->children().empty())
        s->children().front()->setActive(on);
  };
  lit(num, false);
  const std::string& name = star.name();
  // The length is tested first so that name[4] exists; '4' - '0' gives 4.
  if (name.size() == 5 && name.compare(0, 4, "star") == 0 && name[4] >= '1' && name[4] <= '5')
    num = name[4] - '0';
  lit(num, true);
}

// Closes the panel for any rating, but opens the page only when num is 5.
void MainGarageManager::OpenStore() {
  menu::show(ui.ratePanel, false);
  if (num > 4) GarageLinks::openPage(engine(), kStorePage);
}

// Starts the prompt from its first step. An open panel is left alone, so a repeated call cannot
// throw the player back from a later step; the four later steps are hidden because an earlier run
// may have left one showing.
void MainGarageManager::AskIfEnjoying() {
  GameObject* panel = ui.askForEnyingParent.get();
  if (!panel || panel->activeSelf()) return;
  for (const Ref<GameObject>* pivot :
       {&ui.enyingPivot, &ui.notEnyingPivot, &ui.enyingFollowPivot, &ui.thanksForEnyingPivot})
    menu::show(*pivot, false);
  // Made transparent before it is activated, so it cannot appear at full strength ahead of the
  // fade.
  if (Widget* w = panel->getComponent<Widget>()) w->setAlpha(0.0f);
  panel->setActive(true);
  TheManager::AlphaTweener(*panel);
  menu::fadeAndSlideIn(ui.askForEnyingPivot);
}

// The steps run from the question to the enjoying page, then the follow page, then the thanks.
// Each handler brings in the next pivot and hides its own; NotEnyingButton leads to a separate
// page instead.
void MainGarageManager::EnyingButton() {
  menu::fadeAndSlideIn(ui.enyingPivot);
  menu::show(ui.askForEnyingPivot, false);
}

void MainGarageManager::NotEnyingButton() {
  menu::fadeAndSlideIn(ui.notEnyingPivot);
  menu::show(ui.askForEnyingPivot, false);
}

// Moves on to the follow page whatever the rating, while OpenStore still applies its five-star
// test.
void MainGarageManager::ReviewButton() {
  menu::fadeAndSlideIn(ui.enyingFollowPivot);
  menu::show(ui.enyingPivot, false);
  OpenStore();
}

void MainGarageManager::NoReviewButton() {
  menu::fadeAndSlideIn(ui.enyingFollowPivot);
  menu::show(ui.enyingPivot, false);
}

void MainGarageManager::OpenFacebookFromWindow() {
  OpenFacebook();
  menu::fadeAndSlideIn(ui.thanksForEnyingPivot);
  menu::show(ui.enyingFollowPivot, false);
}

void MainGarageManager::OpenTwitterFromWindow() {
  OpenTwitter();
  menu::fadeAndSlideIn(ui.thanksForEnyingPivot);
  menu::show(ui.enyingFollowPivot, false);
}

void MainGarageManager::AskForFollowing() {
  if (GameObject* panel = ui.askForFollowingParent.get()) {
    if (Widget* w = panel->getComponent<Widget>()) w->setAlpha(0.0f);
    panel->setActive(true);
    TheManager::AlphaTweener(*panel);
  }
  if (GameObject* pivot = ui.askForFollowingPivot.get()) TheManager::PositionTweener(*pivot);
}

// The same step as OpenFacebookFromWindow, but on the pivots of the separate follow prompt that
// AskForFollowing opens.
void MainGarageManager::OpenFacebookFromWindowAsk() {
  OpenFacebook();
  menu::fadeAndSlideIn(ui.thanksForFollowingPivot);
  menu::show(ui.askForFollowingPivot, false);
}

void MainGarageManager::OpenTwitterFromWindowAsk() {
  OpenTwitter();
  menu::fadeAndSlideIn(ui.thanksForFollowingPivot);
  menu::show(ui.askForFollowingPivot, false);
}

// Hides the parent only. The inner pivots keep their state, which AskIfEnjoying resets at the next
// opening.
void MainGarageManager::DisableEnyingAsk() {
  menu::show(ui.askForEnyingParent, false);
  DisableBlur();
}

void MainGarageManager::DisableFollowAsk() {
  DisableBlur();
  menu::show(ui.askForFollowingParent, false);
}

void MainGarageManager::OpenFacebook() {
  GarageLinks::openPage(engine(), kFacebookPage);
}
void MainGarageManager::OpenTwitter() {
  GarageLinks::openPage(engine(), kTwitterPage);
}
void MainGarageManager::OpenPrivacyPolicy() {
  Log::error("OpenPrivacyPolicy");
}

// Leaves the career panel by way of the welcome message; DisableCareerCreatedParent closes the
// same panel without it.
void MainGarageManager::CloseCareerCreatedParent() {
  OpenMessage(kCareerMessage);
  menu::show(ui.careerCreatedParent, false);
}

void MainGarageManager::DisableCareerCreatedParent() {
  menu::show(ui.careerCreatedParent, false);
}

}  // namespace cs
