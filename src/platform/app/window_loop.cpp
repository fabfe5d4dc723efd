/*
 * Owns the window and its renderer and drives the engine from them. Creation opens the window
 * first, because the renderer is built on it. Each pass of the run loop drains the event queue,
 * giving each event to the window, then to the pause tracking, then to the sinks, and afterwards
 * runs one engine frame, at whose end the renderer draws. Focus and minimise state gathered from
 * the events decides whether the engine is paused.
 */
#include "platform/app/window_loop.h"

#include <SDL.h>

#include <chrono>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"

namespace cs {

namespace {

// These are the same six events that trackApplicationPause acts on; a new one handled there
// belongs here too, or it would still get through when focus is not followed.
bool isFocusEvent(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::unique_ptr<WindowLoop> WindowLoop::create(Engine& engine, const Desc& desc,
                                               std::string& error) {
  // The constructor is private, so make_unique cannot reach it. Returning null from here on
  // destroys the half-built loop, which is why the destructor allows for a renderer that was never
  // made.
  std::unique_ptr<WindowLoop> loop(new WindowLoop(engine));
  WindowDesc wd;
  wd.title = desc.title;
  wd.width = desc.width;
  wd.height = desc.height;
  loop->m_window = Window::create(wd, &error);
  if (!loop->m_window) return nullptr;
  loop->m_renderer = std::make_unique<Renderer>(engine, *loop->m_window);
  if (!loop->m_renderer->ready()) {
    error = "the renderer could not start (see the log above)";
    return nullptr;
  }
  loop->m_renderer->setGraphicsLevel(desc.graphicsLevel);
  return loop;
}

WindowLoop::~WindowLoop() {
  // The engine refers to the renderer as a subsystem, so it has to let go before the renderer is
  // destroyed.
  if (m_renderer) m_engine.removeSubsystem(*m_renderer);
  // The renderer's GL objects go before the context that holds them.
  m_renderer.reset();
  m_window.reset();
}

void WindowLoop::addEventSink(EventSink sink) {
  m_sinks.push_back(std::move(sink));
}

void WindowLoop::forwardEventsTo(Input& input, UiSystem& ui) {
  Window* window = m_window.get();
  // The sizes are set once by hand, since the sink below updates them only when a window event
  // arrives.
  input.setWindowSize(window->width(), window->height());
  ui.setWindowSize(window->width(), window->height());
  input.openGamepads();
  // The sink keeps references to `input` and `ui`, so both must outlive the loop's event polling.
  addEventSink([&input, &ui, window](const SDL_Event& e) {
    input.handleEvent(e);
    // The window has already taken any new size.
    if (e.type == SDL_WINDOWEVENT) {
      input.setWindowSize(window->width(), window->height());
      ui.setWindowSize(window->width(), window->height());
    }
  });
}

bool WindowLoop::quitRequested() const {
  return m_window->quitRequested() || m_engine.quitRequested();
}

void WindowLoop::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Dropped before the window, the pause tracking and the sinks, so none of them sees the event.
    if (!m_followsFocus && isFocusEvent(event)) continue;
    m_window->handleEvent(event);
    trackApplicationPause(event);
    for (auto& sink : m_sinks) sink(event);
  }
}

void WindowLoop::trackApplicationPause(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      m_focused = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      m_focused = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      m_minimised = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      m_minimised = false;
      break;
    default:
      // Other window events, such as a resize, leave the engine's pause state as it is.
      return;
  }
  // Both conditions must clear before the game resumes: after a minimise with focus lost,
  // restoring the window alone keeps it paused until focus returns.
  m_engine.setApplicationPaused(!m_focused || m_minimised);
}

long WindowLoop::run(long frames, float fixedFrameSeconds) {
  // The renderer draws in the engine's end-of-frame turn; it goes last so that the UI's draw
  // list is complete by then.
  m_engine.removeSubsystem(*m_renderer);
  m_engine.addSubsystem(*m_renderer);
  using WallClock = std::chrono::steady_clock;
  auto last = WallClock::now();
  long done = 0;
  // The limit and the quit request are tested between frames, so a quit that arrives during
  // polling still lets that frame finish. With `frames` at 0 nothing runs.
  while ((frames < 0 || done < frames) && !quitRequested()) {
    const auto start = WallClock::now();
    pollEvents();
    const auto now = WallClock::now();
    // Measured from the same point of the previous pass, so it covers that whole pass, listener
    // included, and no time is lost between frames.
    const float wall = std::chrono::duration<float>(now - last).count();
    last = now;
    m_engine.frame(fixedFrameSeconds > 0.0f ? fixedFrameSeconds : wall);
    ++done;
    // Counted from before the polling to after the frame, so unlike the step above it leaves out
    // the listener's own time.
    if (m_listener) m_listener(std::chrono::duration<double>(WallClock::now() - start).count());
  }
  return done;
}

std::string WindowLoop::screenshot(const std::string& path) {
  if (!m_renderer->screenshot(path)) return "could not write the screenshot " + path;
  return {};
}

}  // namespace cs
