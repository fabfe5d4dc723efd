/*
 * Registers the general script commands for time, scenes, saved keys, screenshots, pausing and
 * echo. Each handler returns an empty string on success or the reason it failed. Handlers
 * dereference parsed numbers without testing them, so the check registered beside them must have
 * accepted the arguments first. They also keep a reference to the context, which has to outlive
 * their use.
 */
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/app/script_context.h"
#include "platform/app/script_runner.h"
#include "platform/core/engine.h"
#include "platform/save/save_store.h"

namespace cs {

namespace {

// Nine significant digits are enough to read any 32-bit float back exactly; 0.1 therefore prints
// as 0.100000001.
std::string formatFloat(float v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

std::string valueText(const SaveStore& save, const std::string& key, SaveKind kind) {
  switch (kind) {
    case SaveKind::Int:
      return std::to_string(save.getInt(key));
    case SaveKind::Float:
      return formatFloat(save.getFloat(key));
    case SaveKind::String:
      return save.getString(key);
    case SaveKind::None:
      break;
  }
  return {};
}

const char* kindName(SaveKind kind) {
  switch (kind) {
    case SaveKind::Int:
      return "int";
    case SaveKind::Float:
      return "float";
    case SaveKind::String:
      return "string";
    case SaveKind::None:
      break;
  }
  return "absent";
}

// True when the saved value reads as `expected`: ints and strings exactly, floats to within the
// last digits a script can write.
bool matches(const SaveStore& save, const std::string& key, SaveKind kind,
             const std::string& expected) {
  switch (kind) {
    case SaveKind::None:
      // Lets a script assert that a key is missing, with "expect-key KEY absent".
      return expected == "absent";
    case SaveKind::String:
      return save.getString(key) == expected;
    case SaveKind::Int: {
      auto v = parseScriptNumber(expected);
      // Compared as doubles, which hold every 32-bit int exactly, so an expected "3.5" cannot
      // match a saved 3. Text that is not a number gives no value and fails the match.
      return v && *v == static_cast<double>(save.getInt(key));
    }
    case SaveKind::Float: {
      auto v = parseScriptNumber(expected);
      const double actual = save.getFloat(key);
      // The tolerance is relative above 1 and fixed below it: expecting 250 allows a difference of
      // 0.0025, expecting 0.1 allows 0.00001. An exact test would fail on 0.1, which differs
      // between float and double.
      return v && std::fabs(actual - *v) <= 1e-5 * std::max(1.0, std::fabs(*v));
    }
  }
  return false;
}

}  // namespace

// A saved int reads as "KEY = 5 (int)", with the note about memory inside the brackets when the
// key is unsaved. expect-key uses the same text for what it found.
std::string describeSavedKey(const SaveStore& save, const std::string& key) {
  const SaveKind kind = save.kindOf(key);
  if (kind == SaveKind::None) return key + " absent";
  // The value is the session's; say so when the save file does not have it.
  const char* unsaved = save.isUnsaved(key) ? ", only in memory: not in the save file" : "";
  return key + " = " + valueText(save, key, kind) + " (" + kindName(kind) + unsaved + ")";
}

void addCoreScriptCommands(ScriptRunner& runner, ScriptContext& ctx) {
  runner.add("wait",
             {"wait SECONDS", 1, 1,
              [&ctx](const auto& a, std::ostream&) -> std::string {
                // Rounds to the nearest whole frame: at 1/60 second a frame, 0.5 seconds runs 30
                // frames and 0.005 seconds runs none.
                ctx.advanceFrames(std::lround(*parseScriptNumber(a[0]) / ctx.frameSeconds));
                return {};
              }},
             [](const auto& a) {
               return checkScriptNumber(a[0], 0.0, kMaxScriptSeconds, false, "seconds");
             });
  runner.add("frames",
             {"frames N", 1, 1,
              [&ctx](const auto& a, std::ostream&) -> std::string {
                ctx.advanceFrames(static_cast<long>(*parseScriptNumber(a[0])));
                return {};
              }},
             [](const auto& a) {
               return checkScriptNumber(a[0], 0.0, double(kMaxScriptFrames), true, "frames");
             });
  runner.add("scene", {"scene NAME", 1, 1, [&ctx](const auto& a, std::ostream&) -> std::string {
                         // Tested before loading, so a mistyped name ends as a script error with
                         // the current scene still in place.
                         if (!ctx.engine->scenes().has(a[0]))
                           return "no scene named '" + a[0] + "'";
                         ctx.engine->scenes().loadNow(a[0]);
                         // One frame so the new scene's objects have started.
                         ctx.advanceFrames(1);
                         return {};
                       }});
  runner.add("print-key",
             {"print-key KEY", 1, 1, [&ctx](const auto& a, std::ostream& out) -> std::string {
                if (!ctx.save) return "no save store";
                out << describeSavedKey(*ctx.save, a[0]) << "\n";
                return {};
              }});
  runner.add("expect-key",
             {"expect-key KEY VALUE", 2, 2, [&ctx](const auto& a, std::ostream&) -> std::string {
                if (!ctx.save) return "no save store";
                // The kind comes from the store, not the script, so an expected "5" matches the
                // int 5 as well as the string "5".
                const SaveKind kind = ctx.save->kindOf(a[0]);
                if (matches(*ctx.save, a[0], kind, a[1])) return {};
                return "expected " + a[0] + " = " + a[1] + ", found " +
                       describeSavedKey(*ctx.save, a[0]);
              }});
  runner.add(
      "set-key",
      {"set-key KEY int|float|string VALUE", 3, 3,
       [&ctx](const auto& a, std::ostream&) -> std::string {
         if (!ctx.save) return "no save store";
         if (a[1] == "string") {
           ctx.save->setString(a[0], a[2]);
         } else if (a[1] == "int") {
           // The cast cannot overflow, because the check below has already held the value to the
           // 32-bit range.
           ctx.save->setInt(a[0], static_cast<int>(*parseScriptNumber(a[2])));
         } else {
           // Only "float" can reach this branch, since the check refuses other kind names.
           ctx.save->setFloat(a[0], static_cast<float>(*parseScriptNumber(a[2])));
         }
         return {};
       }},
      [](const auto& a) -> std::string {
        // Saved ints are 32-bit and floats 32-bit: a value that does not fit
        // is refused, never wrapped or rounded to infinity.
        if (a[1] == "string") return {};
        if (a[1] == "int")
          return checkScriptNumber(a[2], double(INT32_MIN), double(INT32_MAX), true, "kind int");
        if (a[1] == "float")
          return checkScriptNumber(a[2], -double(FLT_MAX), double(FLT_MAX), false, "kind float");
        return "a kind of int, float or string, not '" + a[1] + "'";
      });
  runner.add("screenshot",
             {"screenshot FILE", 1, 1, [&ctx](const auto& a, std::ostream& out) -> std::string {
                // The screenshot function is optional in the context, so it is tested before the
                // call.
                if (!ctx.screenshot) return "screenshots need a window (run without --headless)";
                std::string err = ctx.screenshot(a[0]);
                // The confirmation is printed only on success; otherwise the error text becomes
                // the command's result.
                if (err.empty()) out << "screenshot " << a[0] << "\n";
                return err;
              }});
  runner.add("app-pause",
             {"app-pause on|off", 1, 1,
              [&ctx](const auto& a, std::ostream&) -> std::string {
                // What the window's focus and minimise events do, for headless runs.
                ctx.engine->setApplicationPaused(a[0] == "on");
                return {};
              }},
             [](const auto& a) -> std::string {
               // Anything but these two words is refused here, because the handler would take it
               // as "off".
               if (a[0] == "on" || a[0] == "off") return {};
               return "on or off, not '" + a[0] + "'";
             });
  runner.add("echo", {"echo TEXT...", 0, 64, [](const auto& a, std::ostream& out) -> std::string {
                        // Puts one space between words and none before the first; with no words it
                        // prints an empty line.
                        for (std::size_t i = 0; i < a.size(); ++i) out << (i ? " " : "") << a[i];
                        out << "\n";
                        return {};
                      }});
}

}  // namespace cs
