#include "platform/render/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace cs {

namespace {

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowDesc& desc, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    setError(error, std::string("no video: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The 3D view is drawn off screen with a depth buffer of its own and then copied in: the
  // window holds only that picture and the UI, so it needs no depth. A software rasteriser
  // then takes its faster path for the full-window copy.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= desc.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  std::unique_ptr<Window> window(new Window());
  window->m_window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, desc.width, desc.height, flags);
  if (!window->m_window) {
    setError(error, std::string("no window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  window->m_context = SDL_GL_CreateContext(window->m_window);
  if (!window->m_context) {
    setError(error, std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    return nullptr;  // the destructor closes the window and the subsystem
  }
  SDL_GL_MakeCurrent(window->m_window, window->m_context);
  if (epoxy_gl_version() < 33) {
    setError(error, "the OpenGL driver is older than 3.3");
    return nullptr;
  }
  if (const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER)))
    window->m_glRenderer = renderer;
  window->setVsync(desc.vsync);
  window->refreshSize();
  return window;
}

Window::~Window() {
  if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
  if (m_window) SDL_DestroyWindow(m_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::handleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    m_quitRequested = true;
    return true;
  }
  if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(m_window))
    return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      m_quitRequested = true;
      break;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      refreshSize();
      break;
    default:
      break;
  }
  return true;
}

void Window::resize(int width, int height) {
  SDL_SetWindowSize(m_window, width, height);
  refreshSize();
}

void Window::setVsync(bool on) {
  // Adaptive vsync first where the driver has it, so a late frame tears instead of halving.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) {
    m_vsync = true;
    return;
  }
  m_vsync = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
}

void Window::setTitle(const std::string& title) {
  SDL_SetWindowTitle(m_window, title.c_str());
}

void Window::swap() {
  SDL_GL_SwapWindow(m_window);
}

void Window::refreshSize() {
  SDL_GL_GetDrawableSize(m_window, &m_width, &m_height);
  // Xvfb may report the requested size only after the first event round; never report zero.
  if (m_width <= 0 || m_height <= 0) SDL_GetWindowSize(m_window, &m_width, &m_height);
}

}  // namespace cs
