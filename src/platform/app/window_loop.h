#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace cs {

class Engine;
class Input;
class Renderer;
class UiSystem;
class Window;

/// Plays the engine in a real window: polls the desktop's events, hands them to whoever listens
/// (the window itself, input, ...), runs one engine frame per loop and lets the renderer draw.
class WindowLoop {
 public:
  struct Desc {
    int width = 1280;
    int height = 720;
    int graphicsLevel = 1;
    std::string title = "Countersteer";
  };
  /// Opens the window and the renderer; null with the reason in `error` when there is no
  /// display or no usable OpenGL 3.3.
  static std::unique_ptr<WindowLoop> create(Engine& engine, const Desc& desc, std::string& error);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  using EventSink = std::function<void(const SDL_Event&)>;
  /// Every polled event goes to each sink in the order added (after the window has seen it).
  void addEventSink(EventSink sink);
  /// Hands every event to the input layer and keeps the UI laid out for the window's size.
  void forwardEventsTo(Input& input, UiSystem& ui);

  /// Called after every frame with the wall seconds it took (events, simulation, drawing).
  using FrameListener = std::function<void(double wallSeconds)>;
  void setFrameListener(FrameListener listener) { m_listener = std::move(listener); }

  /// Runs frames until the player quits (frames < 0) or `frames` have run. With
  /// `fixedFrameSeconds` > 0 every frame advances the game by that much (scripted runs, so they
  /// behave as headless); otherwise by the measured wall time.
  long run(long frames, float fixedFrameSeconds = 0.0f);
  bool quitRequested() const;
  /// Off for scripted and fixed-length runs: the window system's focus and minimise events are
  /// dropped before the game sees them, so another window on the same display (tests drawing
  /// side by side) neither pauses the game nor lets go of the script's inputs. The script's
  /// `app-pause` stands in for them.
  void setFollowsWindowFocus(bool follows) { m_followsFocus = follows; }

  Window& window() { return *m_window; }
  Renderer& renderer() { return *m_renderer; }
  /// Saves the current picture as a PNG; an error message or "".
  std::string screenshot(const std::string& path);

 private:
  WindowLoop(Engine& engine) : m_engine(engine) {}
  void pollEvents();
  /// Turns focus and minimise events into the engine's application pause.
  void trackApplicationPause(const SDL_Event& event);

  Engine& m_engine;
  std::unique_ptr<Window> m_window;
  std::unique_ptr<Renderer> m_renderer;
  std::vector<EventSink> m_sinks;
  FrameListener m_listener;
  // The window opens focused and shown; it is in the background while either is lost.
  bool m_focused = true;
  bool m_minimised = false;
  bool m_followsFocus = true;
};

}  // namespace cs
