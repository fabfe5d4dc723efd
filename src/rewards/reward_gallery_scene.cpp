#include "rewards/reward_gallery_scene.h"

#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_images.h"
#include "rewards/ads_control.h"
#include "rewards/market_panel.h"

namespace cs {

namespace {

void buildGallery(Engine& engine) {
  if (!AdsControl::instance()) {
    // On its own the gallery needs the advert glue the start scene would have made.
    auto& ads = engine.createObject("AdsControl").addComponent<AdsControl>();
    ads.loadGarageOnStart = false;
  }
  UiBuilder b(engine);
  UiCanvas& canvas = b.canvas("GalleryCanvas");
  uint8_t top[4] = {34, 40, 56, 255}, bottom[4] = {8, 9, 13, 255};
  b.sprite(canvas.gameObject(), "Backdrop", UiLayout::fill(),
           makeGradientImage(4, 256, top, bottom), Color::white())
      .setRaycastTarget(false);
  OpenMarket(b, canvas.gameObject(), 2);
}

}  // namespace

void registerRewardGalleryScene(SceneManager& scenes) {
  scenes.registerScene("RewardGallery", buildGallery);
}

}  // namespace cs
