#include "game_setup.h"

#include "platform/app/headless_loop.h"
#include "platform/app/script_runner.h"
#include "platform/app/window_loop.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/core/engine.h"
#include "cars/assembly/car_assembly.h"
#include "cars/behaviour/car_behaviour.h"
#include "cars/car_content.h"
#include "cars/car_gallery_scene.h"
#include "driving/test_track_scene.h"
#include "racing/race_scene.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth_clips.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_test_scene.h"
#include "platform/ui/ui_gallery_scene.h"
#include "platform/ui/ui_system.h"
#include "platform/save/save_store.h"
#include "state/the_manager.h"

namespace cs {

namespace {
// The scene a run starts in when none is named: until the garage exists, the test track, where
// the car can be driven.
constexpr const char* kDefaultScene = "TestTrack";
}  // namespace

struct GameSetup::Services {
  std::unique_ptr<Input> input;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<UiSystem> ui;
  std::unique_ptr<AudioSystem> audio;
  std::unique_ptr<HeadlessLoop> headless;
  std::unique_ptr<WindowLoop> window;
};

GameSetup::GameSetup(Engine& engine, SaveStore& save, const CommandLine& commandLine)
    : m_engine(engine), m_save(save), m_commandLine(commandLine), m_services(std::make_unique<Services>()) {}

GameSetup::~GameSetup() { shutdown(); }

bool GameSetup::start(std::string& error) {
  TheManager::attach(m_save);
  TheManager::setGameTimeSource([this] { return m_engine.time().time(); });

  // Cars: the catalogue, models, parts and effects by resource path; a drivable car also gets
  // the game's behaviour on top of its vehicle package.
  CarContentOptions carOptions;
  carOptions.finishDrivableCar = [](GameObject& car) { car.addComponent<CarBehaviour>(); };
  registerCarContent(m_engine.resources(), carOptions);
  CarAssembly::install(m_engine.resources());

  m_engine.scenes().registerScene("Empty", [](Engine&) {});
  registerRenderTestScene(m_engine.scenes());
  registerUiGalleryScene(m_engine.scenes());
  registerCarGalleryScene(m_engine.scenes());
  registerTestTrackScene(m_engine.scenes());
  registerRaceScene(m_engine.scenes());

  // Subsystems take their turns in this order: input first (it finalises the frame's events,
  // and the UI hears pointers from it), physics in the fixed steps, the UI's draw list, then the
  // renderer (added by the window loop) and audio after it.
  Services& s = *m_services;
  s.input = std::make_unique<Input>();
  m_engine.setService<Input>(s.input.get());
  m_engine.addSubsystem(*s.input);
  s.physics = std::make_unique<PhysicsWorld>(m_engine);
  s.ui = std::make_unique<UiSystem>(m_engine);
  m_engine.setService<UiSystem>(s.ui.get());
  m_engine.addSubsystem(*s.ui);
  UiSystem* ui = s.ui.get();
  s.input->setPointerListener([ui](const PointerEvent& e) {
    switch (e.phase) {
      case PointerEvent::Phase::Down:
        ui->pointerDown(e.id, e.position);
        break;
      case PointerEvent::Phase::Move:
        ui->pointerMove(e.id, e.position);
        break;
      case PointerEvent::Phase::Up:
        ui->pointerUp(e.id, e.position);
        break;
      case PointerEvent::Phase::Cancel:
        ui->pointerCancel(e.id);
        break;
    }
  });
  SynthClips::registerAll(m_engine.resources());

  s.headless = std::make_unique<HeadlessLoop>(m_engine);
  if (!m_commandLine.headless) {
    WindowLoop::Desc desc;
    desc.width = m_commandLine.width;
    desc.height = m_commandLine.height;
    desc.graphicsLevel = m_commandLine.graphicsLevel >= 0 ? m_commandLine.graphicsLevel : 1;
    s.window = WindowLoop::create(m_engine, desc, error);
    if (!s.window) {
      error = "cannot open the game window: " + error + " (use --headless to run without one)";
      return false;
    }
    s.window->renderer().setUiDrawList(&s.ui->drawList());
    s.window->forwardEventsTo(*s.input, *s.ui);
  }
  AudioSystemDesc audioDesc;
  audioDesc.output = m_commandLine.headless ? AudioOutput::Silent : AudioOutput::Device;
  s.audio = std::make_unique<AudioSystem>(audioDesc);
  m_engine.setService<AudioSystem>(s.audio.get());
  m_engine.addSubsystem(*s.audio);

  m_scriptContext.engine = &m_engine;
  m_scriptContext.save = &m_save;
  m_scriptContext.ui = s.ui.get();
  m_scriptContext.input = s.input.get();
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

void GameSetup::addScriptCommands(ScriptRunner& runner) {
  addCoreScriptCommands(runner, m_scriptContext);
  addUiScriptCommands(runner, m_scriptContext);
  addInputScriptCommands(runner, m_scriptContext);
}

void GameSetup::shutdown() {
  if (!m_services) return;
  m_engine.clear();
  Services& s = *m_services;
  // The window loop takes the renderer out of the engine itself.
  s.window.reset();
  for (EngineSubsystem* sub : std::initializer_list<EngineSubsystem*>{s.audio.get(), s.ui.get(), s.physics.get(), s.input.get()})
    if (sub) m_engine.removeSubsystem(*sub);
  m_services.reset();
  TheManager::detach();
}

}  // namespace cs
