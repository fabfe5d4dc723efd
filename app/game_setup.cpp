#include "game_setup.h"

#include "platform/app/headless_loop.h"
#include "platform/app/script_runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/save/save_store.h"

namespace cs {

namespace {
// The scene a run starts in when none is named: until the game's own start scene exists, an
// empty world.
constexpr const char* kEmptyScene = "Empty";
}  // namespace

struct GameSetup::Services {
  std::unique_ptr<HeadlessLoop> headless;
};

GameSetup::GameSetup(Engine& engine, SaveStore& save, const CommandLine& commandLine)
    : m_engine(engine), m_save(save), m_commandLine(commandLine), m_services(std::make_unique<Services>()) {}

GameSetup::~GameSetup() = default;

bool GameSetup::start(std::string& error) {
  m_engine.scenes().registerScene(kEmptyScene, [](Engine&) {});
  m_services->headless = std::make_unique<HeadlessLoop>(m_engine);

  m_scriptContext.engine = &m_engine;
  m_scriptContext.save = &m_save;
  m_scriptContext.frameSeconds = m_services->headless->frameSeconds();
  m_scriptContext.advanceFrames = [this](long frames) { runFrames(frames); };

  if (!m_commandLine.headless) {
    error = "this build has no window yet; run with --headless";
    return false;
  }
  const std::string first = m_commandLine.scene.empty() ? kEmptyScene : m_commandLine.scene;
  if (!m_engine.scenes().has(first)) {
    error = "no scene named '" + first + "'";
    return false;
  }
  m_engine.scenes().loadNow(first);
  return true;
}

void GameSetup::runFrames(long frames) {
  if (frames < 0) frames = 0;
  m_services->headless->run(frames);
}

std::string GameSetup::screenshot(const std::string&) { return "screenshots need a window (run without --headless)"; }

void GameSetup::addScriptCommands(ScriptRunner& runner) { addCoreScriptCommands(runner, m_scriptContext); }

void GameSetup::shutdown() { m_engine.clear(); }

}  // namespace cs
