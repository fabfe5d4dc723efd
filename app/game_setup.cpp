#include "game_setup.h"

#include "platform/app/headless_loop.h"
#include "platform/app/script_runner.h"
#include "platform/app/window_loop.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/render_test_scene.h"
#include "platform/save/save_store.h"
#include "state/the_manager.h"

namespace cs {

namespace {
// The scene a run starts in when none is named: until the game's own start scene exists, the
// renderer's showcase.
constexpr const char* kDefaultScene = "RenderTest";
}  // namespace

struct GameSetup::Services {
  std::unique_ptr<HeadlessLoop> headless;
  std::unique_ptr<WindowLoop> window;
};

GameSetup::GameSetup(Engine& engine, SaveStore& save, const CommandLine& commandLine)
    : m_engine(engine), m_save(save), m_commandLine(commandLine), m_services(std::make_unique<Services>()) {}

GameSetup::~GameSetup() { shutdown(); }

bool GameSetup::start(std::string& error) {
  TheManager::attach(m_save);
  TheManager::setGameTimeSource([this] { return m_engine.time().time(); });

  m_engine.scenes().registerScene("Empty", [](Engine&) {});
  registerRenderTestScene(m_engine.scenes());

  m_services->headless = std::make_unique<HeadlessLoop>(m_engine);
  if (!m_commandLine.headless) {
    WindowLoop::Desc desc;
    desc.width = m_commandLine.width;
    desc.height = m_commandLine.height;
    desc.graphicsLevel = m_commandLine.graphicsLevel >= 0 ? m_commandLine.graphicsLevel : 1;
    m_services->window = WindowLoop::create(m_engine, desc, error);
    if (!m_services->window) {
      error = "cannot open the game window: " + error + " (use --headless to run without one)";
      return false;
    }
  }

  m_scriptContext.engine = &m_engine;
  m_scriptContext.save = &m_save;
  m_scriptContext.frameSeconds = m_services->headless->frameSeconds();
  m_scriptContext.advanceFrames = [this](long frames) { runFixedFrames(frames); };
  if (m_services->window) {
    m_scriptContext.screenshot = [this](const std::string& path) { return screenshot(path); };
  }

  const std::string first = m_commandLine.scene.empty() ? kDefaultScene : m_commandLine.scene;
  if (!m_engine.scenes().has(first)) {
    error = "no scene named '" + first + "'";
    return false;
  }
  m_engine.scenes().loadNow(first);
  return true;
}

void GameSetup::runFixedFrames(long frames) {
  if (frames <= 0) return;
  if (m_services->window) {
    m_services->window->run(frames, m_services->headless->frameSeconds());
  } else {
    m_services->headless->run(frames);
  }
}

void GameSetup::runFrames(long frames) {
  if (m_services->window) {
    // A fixed number of frames (tests, screenshots) runs at the fixed frame time; play runs on
    // the wall clock until the player quits.
    if (frames < 0) {
      m_services->window->run(-1);
    } else {
      runFixedFrames(frames);
    }
  } else {
    runFixedFrames(frames);
  }
}

std::string GameSetup::screenshot(const std::string& path) {
  if (!m_services->window) return "screenshots need a window (run without --headless)";
  return m_services->window->screenshot(path);
}

void GameSetup::addScriptCommands(ScriptRunner& runner) { addCoreScriptCommands(runner, m_scriptContext); }

void GameSetup::shutdown() {
  if (!m_services) return;
  m_engine.clear();
  m_services->window.reset();
  m_services.reset();
  TheManager::detach();
}

}  // namespace cs
