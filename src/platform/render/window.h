#pragma once

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace cs {

/// How the game window opens.
struct WindowDesc {
  std::string title = "Countersteer";
  int width = 1280;  ///< pixels
  int height = 720;  ///< pixels
  bool resizable = true;
  bool vsync = false;
  bool hidden = false;  ///< no visible window (off-screen benchmarks); still a real GL context
};

/// The game's one SDL window and its OpenGL 3.3 core context. Creating it is the only place
/// that initialises SDL video; it is current on the calling thread for its whole life.
class Window {
 public:
  /// Opens the window, or returns null (with the reason in `error`) when there is no display or
  /// the driver cannot give an OpenGL 3.3 core context.
  static std::unique_ptr<Window> create(const WindowDesc& desc = {}, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Feeds one SDL event; the window keeps what concerns it (size changes, close requests).
  /// Returns true when the event was a window event of this window or a quit request.
  bool handleEvent(const SDL_Event& event);
  /// Set once the player closed the window (or the system asked the program to quit).
  bool quitRequested() const { return m_quitRequested; }
  void clearQuitRequest() { m_quitRequested = false; }

  /// Size of the drawable area in pixels (what GL renders into).
  int width() const { return m_width; }
  int height() const { return m_height; }
  float aspect() const { return m_height > 0 ? float(m_width) / float(m_height) : 1.0f; }
  /// Asks for a new client size in pixels; `width()`/`height()` follow at once.
  void resize(int width, int height);

  void setVsync(bool on);
  bool vsync() const { return m_vsync; }
  void setTitle(const std::string& title);
  /// Shows the finished back buffer.
  void swap();

  SDL_Window* sdlWindow() const { return m_window; }
  /// Renderer string of the GL driver ("llvmpipe ..." under Xvfb).
  const std::string& glRenderer() const { return m_glRenderer; }

 private:
  Window() = default;
  void refreshSize();

  SDL_Window* m_window = nullptr;
  void* m_context = nullptr;
  int m_width = 0;
  int m_height = 0;
  bool m_vsync = false;
  bool m_quitRequested = false;
  std::string m_glRenderer;
};

}  // namespace cs
