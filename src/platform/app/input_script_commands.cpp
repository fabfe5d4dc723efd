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
    {"gas", "RightTrigger", true, 0.0f, 1.0f}, {"brake", "LeftTrigger", true, 0.0f, 1.0f},
    {"steer", "LeftX", true, -1.0f, 1.0f},     {"handbrake", "A", false, 0.0f, 1.0f},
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
  const float dz =
      std::string(c.control) == "LeftX" ? input.stickDeadZone() : input.triggerDeadZone();
  const float mag = std::fabs(value);
  if (mag <= 0.0f) return 0.0f;
  return std::copysign(dz + mag * (1.0f - dz), value);
}

/// "" when `name` is a car input and `valueText` a value in its range, else what it needs.
std::string checkCarInput(const std::string& name, const std::string& valueText) {
  const CarInput* c = findCarInput(name);
  if (!c) return "a car input (gas, brake, handbrake, steer, boost), not '" + name + "'";
  return checkScriptNumber(valueText, c->lo, c->hi, false, name);
}

std::string setCarInput(ScriptContext& ctx, const std::string& name, const std::string& valueText) {
  if (!ctx.input) return "no input layer";
  const CarInput* c = findCarInput(name);
  if (const std::string bad = checkCarInput(name, valueText); !bad.empty()) return "needs " + bad;
  auto v = parseScriptNumber(valueText);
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
  runner.add("input",
             {"input NAME VALUE", 2, 2,
              [&ctx](const auto& a, std::ostream&) -> std::string {
                return setCarInput(ctx, a[0], a[1]);
              }},
             [](const auto& a) { return checkCarInput(a[0], a[1]); });
  runner.add("hold",
             {"hold NAME VALUE SECONDS", 3, 3,
              [&ctx](const auto& a, std::ostream&) -> std::string {
                std::string err = setCarInput(ctx, a[0], a[1]);
                if (!err.empty()) return err;
                ctx.advanceFrames(std::lround(*parseScriptNumber(a[2]) / ctx.frameSeconds));
                return setCarInput(ctx, a[0], "0");
              }},
             [](const auto& a) {
               std::string bad = checkCarInput(a[0], a[1]);
               if (bad.empty())
                 bad = checkScriptNumber(a[2], 0.0, kMaxScriptSeconds, false, "seconds");
               return bad;
             });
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
