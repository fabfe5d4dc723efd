// Any text as a car data file, a body style file and a car's model changes: reading never
// crashes, and whatever is accepted lies in the ranges the loaders promise.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cars/car_model_desc.h"
#include "cars/stock_car_catalog.h"
#include "cars/stock_car_properties.h"
#include "platform/core/log.h"

namespace {

const cs::BodyStyleLibrary& shippedStyles() {
  static const cs::BodyStyleLibrary styles =
      cs::BodyStyleLibrary::load(std::filesystem::path(CS_ASSET_ROOT) / "car_bodies");
  return styles;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  cs::Log::Capture quiet;
  const cs::BodyStyleLibrary& styles = shippedStyles();

  if (const auto car = cs::parseStockCarProperties(text, "fuzz.json")) {
    const cs::StockCarProperties& r = *car.record;
    if (!(r.weight >= 100 && r.weight <= 20000) || !(r.stockOffroadAbility > 0) ||
        !std::isfinite(r.stockGearDelay))
      std::abort();
  }
  (void)cs::BodyStyleLibrary::parseStyle(text, "fuzz", "fuzz.json");
  const nlohmann::json model = nlohmann::json::parse(text, nullptr, false);
  if (!model.is_discarded()) {
    if (const auto desc = cs::parseCarModelDesc(model, styles, "fuzz.json"))
      if (!(desc.desc->length > 0 && desc.desc->length <= 10)) std::abort();
  }
  return 0;
}
