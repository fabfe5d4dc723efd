// Any text as a scripted session: loading it (splitting, the command table, the argument
// checks) never crashes and never runs anything.
#include <cstdint>
#include <string>

#include "platform/app/script_context.h"
#include "platform/app/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static cs::ScriptContext context = [] {
    cs::ScriptContext c;
    c.advanceFrames = [](long) { __builtin_trap(); };  // loading must not run a frame
    return c;
  }();
  static cs::ScriptRunner runner = [] {
    cs::ScriptRunner r;
    cs::addCoreScriptCommands(r, context);
    cs::addUiScriptCommands(r, context);
    cs::addInputScriptCommands(r, context);
    return r;
  }();
  std::string error;
  (void)runner.load(std::string(reinterpret_cast<const char*>(data), size), error);
  return 0;
}
