#include <algorithm>
#include <cmath>

#include "platform/app/script_context.h"
#include "platform/app/script_runner.h"
#include "platform/input/input.h"

namespace cs {

namespace {

// Scripts drive the car through a virtual gamepad, so its inputs take the same road as a
// player's: the input layer's bindings, then the driving controls.
constexpr int kScriptPad = 7;

struct CarInput {
  const char* name;
  const char* control;  ///< the pad axis or button it moves
  bool axis;
  float lo, hi;
};

constexpr CarInput kCarInputs[] = {
    {"gas", "RightTrigger", true, 0.0f, 1.0f},  {"brake", "LeftTrigger", true, 0.0f, 1.0f},
    {"steer", "LeftX", true, -1.0f, 1.0f},      {"handbrake", "A", false, 0.0f, 1.0f},
    {"boost", "B", false, 0.0f, 1.0f},
};

const CarInput* findCarInput(const std::string& name) {
  for (const auto& c : kCarInputs)
    if (name == c.name) return &c;
  return nullptr;
}

// The value to put on the pad so that, after the input layer's dead zone, the action reads
// `value`: the dead zone rescales |x| from (dz, 1] onto (0, 1].
float rawForValue(const Input& input, const CarInput& c, float value) {
  const float dz = std::string(c.control) == "LeftX" ? input.stickDeadZone() : input.triggerDeadZone();
  const float mag = std::fabs(value);
  if (mag <= 0.0f) return 0.0f;
  return std::copysign(dz + mag * (1.0f - dz), value);
}

std::string setCarInput(ScriptContext& ctx, const std::string& name, const std::string& valueText) {
  if (!ctx.input) return "no input layer";
  const CarInput* c = findCarInput(name);
  if (!c) return "unknown car input '" + name + "' (gas, brake, handbrake, steer, boost)";
  auto v = parseScriptNumber(valueText);
  if (!v || *v < c->lo || *v > c->hi) {
    return name + " needs a number from " + std::to_string(static_cast<int>(c->lo)) + " to " +
           std::to_string(static_cast<int>(c->hi)) + ", not '" + valueText + "'";
  }
  ctx.input->injectGamepadAdded(kScriptPad);
  const float value = static_cast<float>(*v);
  if (c->axis) {
    ctx.input->injectAxis(c->control, rawForValue(*ctx.input, *c, value), kScriptPad);
  } else {
    ctx.input->injectButton(c->control, value >= 0.5f, kScriptPad);
  }
  return {};
}

}  // namespace

void addInputScriptCommands(ScriptRunner& runner, ScriptContext& ctx) {
  runner.add("input", {"input NAME VALUE", 2, 2, [&ctx](const auto& a, std::ostream&) -> std::string {
                         return setCarInput(ctx, a[0], a[1]);
                       }});
  runner.add("hold", {"hold NAME VALUE SECONDS", 3, 3, [&ctx](const auto& a, std::ostream&) -> std::string {
                        auto s = parseScriptNumber(a[2]);
                        if (!s || *s < 0) return "hold needs a number of seconds, not '" + a[2] + "'";
                        std::string err = setCarInput(ctx, a[0], a[1]);
                        if (!err.empty()) return err;
                        ctx.advanceFrames(std::lround(*s / ctx.frameSeconds));
                        return setCarInput(ctx, a[0], "0");
                      }});
  runner.add("key", {"key NAME", 1, 1, [&ctx](const auto& a, std::ostream&) -> std::string {
                       if (!ctx.input) return "no input layer";
                       if (!ctx.input->injectKey(a[0], true)) return "unknown key '" + a[0] + "'";
                       ctx.advanceFrames(1);
                       ctx.input->injectKey(a[0], false);
                       ctx.advanceFrames(1);
                       return {};
                     }});
}

}  // namespace cs
