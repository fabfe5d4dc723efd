/*
 * Builds a run of the game on an engine it is given, drives its frames and takes it down again.
 * Starting registers content and scenes, creates the services and subsystems, and loads the first
 * scene last, when everything it may look up is in place. Frames then go through the window loop
 * if there is one, otherwise the headless loop. The engine holds plain pointers to objects owned
 * here, so shutdown clears the scene and unhooks the subsystems before the owners are freed.
 */
#include "game_setup.h"

#include "car_script_commands.h"

#include "cars/assembly/car_assembly.h"
#include "cars/behaviour/car_behaviour.h"
#include "cars/car_content.h"
#include "cars/car_gallery_scene.h"
#include "cars/stock_car_catalog.h"
#include "controls/driving_actions.h"
#include "controls/input_bindings.h"
#include "demo/render_test_scene.h"
#include "demo/ui_gallery_scene.h"
#include "driving/arena_scenes.h"
#include "driving/freeroam_scene.h"
#include "driving/test_track_scene.h"
#include "garage/garage_scene.h"
#include "platform/app/frame_stats_file.h"
#include "platform/app/headless_loop.h"
#include "platform/app/save_notices.h"
#include "platform/app/script_runner.h"
#include "platform/app/window_loop.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth_clips.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"

#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/save/save_store.h"
#include "platform/services/analytics_service.h"
#include "platform/services/game_config.h"
#include "platform/services/local_video_player.h"
#include "platform/services/social_app_events.h"
#include "platform/services/web_opener.h"
#include "platform/ui/notice_panel.h"
#include "platform/ui/ui_system.h"
#include "racing/race_scene.h"
#include "rewards/reward_gallery_scene.h"
#include "rewards/reward_scenes.h"
#include "state/menu_music.h"
#include "state/permissions.h"
#include "state/scene_links.h"
#include "state/the_manager.h"

namespace cs {

namespace {
// The scene a run starts in when none is named: the start scene, which goes to the garage.
constexpr const char* kDefaultScene = "Start";
}  // namespace

// Owns what start() creates. Members are destroyed in reverse order of declaration, and a null
// pointer means that this run did not need the part or that start() failed before reaching it.
struct GameSetup::Services {
  std::unique_ptr<Input> input;
  std::unique_ptr<SceneLinks> sceneLinks;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<UiSystem> ui;
  std::unique_ptr<AudioSystem> audio;
  std::unique_ptr<HeadlessLoop> headless;
  std::unique_ptr<WindowLoop> window;
  std::unique_ptr<SaveNotices> saveNotices;
  // The desktop's advert, analytics and outside-page services; each is used only when the
  // caller did not hand in its own before start-up.
  GameConfig config;
  // Stays null when the engine already had an analytics service, which is how shutdown() tells its
  // own from the caller's.
  std::unique_ptr<RecordingAnalytics> analytics;
  std::unique_ptr<RewardedVideoService> video;
  std::unique_ptr<SocialAppEvents> appEvents;
  std::unique_ptr<WebOpener> webOpener;
};

// The services block exists from here on, though empty, so shutdown() can run even if start() was
// never called or failed halfway.
GameSetup::GameSetup(Engine& engine, SaveStore& save, const CommandLine& commandLine)
    : m_engine(engine),
      m_save(save),
      m_commandLine(commandLine),
      m_services(std::make_unique<Services>()) {}

// Covers callers that leave early, such as after a failed start; after an explicit shutdown() this
// does nothing.
GameSetup::~GameSetup() {
  shutdown();
}

// A false return leaves whatever was already created in place, for shutdown() or the destructor to
// take down.
bool GameSetup::start(std::string& error) {
  TheManager::attach(m_save);
  TheManager::setGameTimeSource([this] { return m_engine.time().time(); });

  // Cars: the catalogue, models, parts and effects by resource path; a drivable car also gets
  // the game's behaviour on top of its vehicle package.
  CarContentOptions carOptions;
  // This hook is how the game's own behaviour reaches drivable cars without the content code
  // having to add it itself.
  carOptions.finishDrivableCar = [](GameObject& car) { car.addComponent<CarBehaviour>(); };
  registerCarContent(m_engine.resources(), carOptions);
  CarAssembly::install(m_engine.resources());

  // A scene that builds nothing lets a run bring up all its services without paying for any
  // content.
  m_engine.scenes().registerScene("Empty", [](Engine&) {});
  registerRenderTestScene(m_engine.scenes());
  registerUiGalleryScene(m_engine.scenes());
  registerCarGalleryScene(m_engine.scenes());
  registerTestTrackScene(m_engine.scenes());
  registerFreeroamScene(m_engine.scenes());
  registerArenaScenes(m_engine.scenes());
  registerStartScene(m_engine.scenes());
  registerSceneLoaderScene(m_engine.scenes());
  registerRewardGalleryScene(m_engine.scenes());
  registerMainGarageScene(m_engine.scenes());
  registerRaceScene(m_engine.scenes());
  MenuMusic::registerAll(m_engine.resources());
  Permissions::registerTestObject(m_engine.resources());
  // Runs before the subsystems and the first scene, so the configuration and outside services are
  // already registered when those are made.
  startServices();

  // Subsystems take their turns in this order: input first (it finalises the frame's events,
  // and the UI hears pointers from it), physics in the fixed steps, the UI's draw list, then the
  // renderer (added by the window loop) and audio after it.
  Services& s = *m_services;
  s.input = std::make_unique<Input>(drivingInputDesc());
  m_engine.setService<Input>(s.input.get());
  m_engine.addSubsystem(*s.input);
  // The statics that point into a scene are let go before its objects are.
  s.sceneLinks = std::make_unique<SceneLinks>();
  m_engine.addSubsystem(*s.sceneLinks);
  // The saved bindings go on top of the defaults the input was just created with, so this has to
  // follow its creation.
  applySavedInputBindings(m_save, *s.input);
  // Physics receives the engine in its constructor and is not added here, yet shutdown() removes
  // it along with the other subsystems.
  s.physics = std::make_unique<PhysicsWorld>(m_engine);
  s.ui = std::make_unique<UiSystem>(m_engine);
  m_engine.setService<UiSystem>(s.ui.get());
  m_engine.addSubsystem(*s.ui);
  // The listener captures a plain pointer, so no pointer event may be delivered once the UI has
  // been destroyed.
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

  // Made even when a window opens, because its frame time is the fixed step that scripts and
  // counted frames use in both modes.
  s.headless = std::make_unique<HeadlessLoop>(m_engine);
  if (!m_commandLine.headless) {
    WindowLoop::Desc desc;
    desc.width = m_commandLine.width;
    desc.height = m_commandLine.height;
    // A negative level means none was chosen and becomes 1, while an explicit 0 is kept.
    desc.graphicsLevel = m_commandLine.graphicsLevel >= 0 ? m_commandLine.graphicsLevel : 1;
    s.window = WindowLoop::create(m_engine, desc, error);
    if (!s.window) {
      error = "cannot open the game window: " + error + " (use --headless to run without one)";
      return false;
    }
    // A scene picture shows the 3D view alone, so the renderer is not given the UI's draw list.
    if (!m_commandLine.scenePicture) s.window->renderer().setUiDrawList(&s.ui->drawList());
    m_engine.setService<Renderer>(&s.window->renderer());
    s.window->forwardEventsTo(*s.input, *s.ui);
    // A script or a fixed frame count (tests, screenshots) owns the session from start to end.
    if (!m_commandLine.scriptPath.empty() || m_commandLine.frames)
      s.window->setFollowsWindowFocus(false);
    s.saveNotices = std::make_unique<SaveNotices>(m_save);
    m_engine.addSubsystem(*s.saveNotices);
  }
  AudioSystemDesc audioDesc;
  audioDesc.output = m_commandLine.headless || m_commandLine.scenePicture ? AudioOutput::Silent
                                                                          : AudioOutput::Device;
  s.audio = std::make_unique<AudioSystem>(audioDesc);
  m_engine.setService<AudioSystem>(s.audio.get());
  m_engine.addSubsystem(*s.audio);

  if (!m_commandLine.statsPath.empty()) {
    m_stats = std::make_unique<FrameStatsFile>();
    if (!m_stats->open(m_commandLine.statsPath, m_engine, error)) return false;
    // The renderer is null in a headless run, leaving only the UI to report on.
    m_stats->setParts(s.ui.get(), s.window ? &s.window->renderer() : nullptr);
    // Both loops keep this plain pointer in their listeners, which is why shutdown() frees the
    // loops before the stats file.
    FrameStatsFile* stats = m_stats.get();
    s.headless->setFrameListener([stats](double wall) { stats->record(wall); });
    if (s.window) s.window->setFrameListener([stats](double wall) { stats->record(wall); });
  }

  m_scriptContext.engine = &m_engine;
  m_scriptContext.save = &m_save;
  m_scriptContext.ui = s.ui.get();
  m_scriptContext.input = s.input.get();
  m_scriptContext.frameSeconds = m_services->headless->frameSeconds();
  // Script frames use the fixed step, so the game time a script advances does not depend on the
  // machine's speed.
  m_scriptContext.advanceFrames = [this](long frames) { runFixedFrames(frames); };
  // Left unset in a headless run, where there is no picture to save.
  if (m_services->window) {
    m_scriptContext.screenshot = [this](const std::string& path) { return screenshot(path); };
  }

  const std::string first = m_commandLine.scene.empty() ? kDefaultScene : m_commandLine.scene;
  // Checked up front so that a mistyped scene name ends in a message instead of a load attempt.
  if (!m_engine.scenes().has(first)) {
    error = "no scene named '" + first + "'";
    return false;
  }
  m_engine.scenes().loadNow(first);
  // The first car's data could not be used: the player hears it once, over the first scene.
  if (const auto catalog = m_engine.resources().load<StockCarCatalog>("CarCatalog");
      m_services->window && catalog && !catalog->floorNotice().empty())
    NoticePanel::show(m_engine, "Car data", catalog->floorNotice());
  return true;
}

// Loads the configuration first, because the video player below depends on it, then fills in the
// services the caller did not supply.
void GameSetup::startServices() {
  Services& s = *m_services;
  std::vector<std::string> messages;
  const std::filesystem::path configPath = m_commandLine.configPath.empty()
                                               ? defaultConfigPath()
                                               : std::filesystem::path(m_commandLine.configPath);
  s.config = loadGameConfig(configPath, messages);
  for (const std::string& m : messages) Log::warning(m);
  m_engine.setService<GameConfig>(&s.config);
  if (!m_engine.service<AnalyticsService>()) {
    s.analytics = std::make_unique<RecordingAnalytics>();
    m_engine.setService<AnalyticsService>(s.analytics.get());
  }
  if (!m_engine.service<RewardedVideoService>()) {
    // The flag is false only when the configuration turns video off; the service is registered
    // either way, so lookups still find one.
    s.video =
        std::make_unique<LocalVideoPlayer>(m_engine, s.config.videoMode != VideoMode::NoVideo);
    m_engine.setService<RewardedVideoService>(s.video.get());
  }
  s.appEvents = std::make_unique<SocialAppEvents>();
  m_engine.setService<SocialAppEvents>(s.appEvents.get());
  s.webOpener = std::make_unique<WebOpener>();
  m_engine.setService<WebOpener>(s.webOpener.get());
}

// Runs a counted number of frames at the fixed step; zero or a negative count does nothing.
void GameSetup::runFixedFrames(long frames) {
  if (frames <= 0) return;
  if (m_services->window) {
    // Passing the headless step makes 60 frames cover the same game time with a window as without
    // one.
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
    // Without a window there is no player to quit, so -1 reaches runFixedFrames() and returns at
    // once.
    runFixedFrames(frames);
  }
}

std::string GameSetup::screenshot(const std::string& path) {
  if (!m_services->window) return "screenshots need a window (run without --headless)";
  return m_services->window->screenshot(path);
}

// Call after start(), which fills the context these commands work with.
void GameSetup::addScriptCommands(ScriptRunner& runner) {
  addCoreScriptCommands(runner, m_scriptContext);
  addUiScriptCommands(runner, m_scriptContext);
  addInputScriptCommands(runner, m_scriptContext);
  addCarScriptCommands(runner);
}

// Undoes start() from the scene outwards: objects first, then the window, the subsystems and the
// services, and the global state last. It also copes with a start that stopped partway.
void GameSetup::shutdown() {
  // The block is released near the end, so a second call stops here.
  if (!m_services) return;
  // Scene objects go while the subsystems and services they may use still exist.
  m_engine.clear();
  Services& s = *m_services;
  // The window loop takes the renderer out of the engine itself.
  m_engine.setService<Renderer>(nullptr);
  s.window.reset();
  // Entries can be null: a headless run has no save notices, and a window that failed to open
  // leaves audio unmade too.
  for (EngineSubsystem* sub :
       std::initializer_list<EngineSubsystem*>{s.saveNotices.get(), s.audio.get(), s.ui.get(),
                                               s.physics.get(), s.sceneLinks.get(), s.input.get()})
    if (sub) m_engine.removeSubsystem(*sub);
  SceneLinks::clear();
  // Withdraws only the service made here; one supplied by the caller differs from this pointer and
  // stays registered.
  if (m_engine.service<AnalyticsService>() == s.analytics.get())
    m_engine.setService<AnalyticsService>(nullptr);
  if (m_engine.service<RewardedVideoService>() == s.video.get())
    m_engine.setService<RewardedVideoService>(nullptr);
  // The configuration lives inside the services block, so the engine must drop its pointer before
  // the block is freed below.
  m_engine.setService<GameConfig>(nullptr);
  m_engine.setService<SocialAppEvents>(nullptr);
  m_engine.setService<WebOpener>(nullptr);
  m_services.reset();
  m_stats.reset();
  TheManager::detach();
}

}  // namespace cs
