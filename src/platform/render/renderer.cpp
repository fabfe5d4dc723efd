#include "platform/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/edge_smoothing.h"
#include "platform/render/flare_pass.h"
#include "platform/render/frame_uniforms.h"
#include "platform/render/gaussian_blur.h"
#include "platform/render/gpu_mesh_cache.h"
#include "platform/render/lens_flare.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_pass.h"
#include "platform/render/particle_system.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/projector.h"
#include "platform/render/render_target.h"
#include "platform/render/scene_pass.h"
#include "platform/render/shader_library.h"
#include "platform/render/shadow_map.h"
#include "platform/render/sky.h"
#include "platform/render/sky_pass.h"
#include "platform/render/texture_cache.h"
#include "platform/render/ui_pass.h"
#include "platform/render/view_picture.h"
#include "platform/render/window.h"

namespace cs {

namespace {

/// Frames between sweeps of the GPU caches for meshes and images nobody holds any more.
constexpr long kCollectEvery = 120;

/// From this share of the window covered by UI, the UI is blended into the pass that stretches
/// the 3D view (one full-window pass) rather than laid over it on its own tiles afterwards.
/// Measured on a software rasteriser: a full-screen menu over a live view saves 2-3 ms a frame;
/// at the driving HUD's third of the window the two ways cost the same.
constexpr float kPresentWithUiCoverage = 0.3f;

}  // namespace

GraphicsSettings GraphicsSettings::forLevel(int level, bool softwareRasteriser) {
  GraphicsSettings g;
  switch (level) {
    case 0:
      g.renderScale = 0.4f;
      g.multisamples = 0;
      g.shadowSmooth = false;
      g.shadowDistance = 30.0f;
      break;
    case 2:
      g.shadowResolution = 2048;
      g.shadowCascades = 2;
      g.shadowTaps = 4;
      g.shadowDistance = 90.0f;
      g.cascadeSplit = 18.0f;
      g.multisamples = 8;
      break;
    default:
      g.renderScale = 0.5f;
      g.multisamples = 4;
      break;
  }
  if (softwareRasteriser) {
    // A software rasteriser pays for every pixel on the processor: below the high level it
    // draws the 3D view at a fraction of the window's resolution (the UI stays sharp) and uses
    // a smaller shadow map, whose clearing alone costs milliseconds at 2048².
    if (level < 2) g.shadowResolution = 1024;
    // Multisampling would multiply its per-pixel work. Smoothing the edges is one more pass
    // over the view's pixels, about a fifth more frame time at the low and medium levels,
    // which their frame budget does not have (docs/architecture.md has the figures); the high
    // level, chosen for looks, smooths.
    g.multisamples = 0;
    g.edgeSmoothing = level == 2;
  } else {
    // A graphics card draws the full resolution at every level.
    g.renderScale = 1.0f;
  }
  return g;
}

Renderer::Renderer(Engine& engine, Window& window)
    : m_engine(engine),
      m_window(window),
      m_renderers(engine.activeComponents<MeshRenderer>()),
      m_lights(engine.activeComponents<Light>()),
      m_projectors(engine.activeComponents<Projector>()),
      m_flareList(engine.activeComponents<LensFlare>()),
      m_particleList(engine.activeComponents<ParticleSystem>()),
      m_cameras(engine.activeComponents<Camera>()),
      m_skies(engine.activeComponents<Sky>()),
      m_shaders(std::make_unique<ShaderLibrary>()),
      m_meshes(std::make_unique<GpuMeshCache>()),
      m_textures(std::make_unique<TextureCache>()),
      m_edgeSmoothing(std::make_unique<EdgeSmoothing>()),
      m_uniforms(std::make_unique<FrameUniforms>()) {
  m_scene = std::make_unique<ScenePass>(*m_shaders, *m_meshes, *m_textures);
  m_skyPass = std::make_unique<SkyPass>(*m_shaders, *m_textures);
  m_particles = std::make_unique<ParticlePass>(*m_shaders, *m_textures);
  m_flares = std::make_unique<FlarePass>(*m_shaders, *m_textures);
  m_uiPass = std::make_unique<UiPass>(*m_shaders, *m_textures);
  m_blur = std::make_unique<GaussianBlur>(*m_shaders);
  m_shadowMap = std::make_unique<ShadowMap>();
  auto dot = std::make_shared<Image>(textures::softDot(64));
  m_scene->setFallbackDecal(dot);
  m_particles->setDefaultTexture(dot);
  m_flares->setDefaultTexture(std::make_shared<Image>(textures::flareGlow(128)));
  glGenBuffers(1, &m_frameUbo);
  glGenVertexArrays(1, &m_emptyVao);
  glClearDepth(1.0);
  const std::string& driver = window.glRenderer();
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
    if (driver.find(name) != std::string::npos) m_softwareRasteriser = true;
  m_graphics = GraphicsSettings::forLevel(m_level, m_softwareRasteriser);
  applyGraphics();
}

Renderer::~Renderer() {
  if (m_frameUbo) glDeleteBuffers(1, &m_frameUbo);
  if (m_emptyVao) glDeleteVertexArrays(1, &m_emptyVao);
}

void Renderer::setGraphicsLevel(int level) {
  level = std::clamp(level, 0, 2);
  if (level == m_level) return;
  m_level = level;
  m_graphics = GraphicsSettings::forLevel(level, m_softwareRasteriser);
  m_graphicsDirty = true;
}

void Renderer::setGraphics(const GraphicsSettings& settings) {
  m_graphics = settings;
  m_graphicsDirty = true;
}

void Renderer::applyGraphics() {
  m_ready = m_shaders->build(m_graphics.shadowTaps > 1 ? 2 : 1, m_graphics.shadowCascades) &&
            m_shadowMap->configure(m_graphics.shadowResolution, m_graphics.shadowCascades,
                                   m_graphics.shadowSmooth);
  if (!m_ready) Log::error("renderer: the shaders or the shadow map could not be set up");
  if (m_uiPass->caching() != m_graphics.cacheUi) m_uiPass->setCaching(m_graphics.cacheUi);
  m_graphicsDirty = false;
}

void Renderer::freeze(float blurSize) {
  m_freezeBlur = blurSize;
  m_freezeRequested = true;
}

void Renderer::unfreeze() {
  m_freezeRequested = false;
  m_frozenShown = false;
}

void Renderer::endFrame(Engine&) {
  render();
  m_window.swap();
}

void Renderer::render() {
  if (m_graphicsDirty) applyGraphics();
  if (!m_ready) return;
  ++m_frame;
  m_stats = RenderStats{};
  m_scene->resetStats();
  const int width = m_window.width(), height = m_window.height();

  bool uiRefreshed = false, uiShown = false;
  if (m_frozenShown && !m_freezeRequested) {
    showFrozen(width, height);
  } else {
    // Copied: a camera's drawing never adds or removes cameras, but the list is the engine's.
    m_cameraOrder = m_cameras.items();
    std::vector<Camera*>& cameras = m_cameraOrder;
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    const bool capturing = m_freezeRequested;
    if (capturing) {
      if (!m_frozen) m_frozen = std::make_unique<RenderTarget>(width, height, true);
      m_frozen->resize(width, height);
      if (!m_frozen->ensure()) m_frozen.reset();
    }
    const unsigned screen = capturing && m_frozen ? m_frozen->framebuffer() : 0;
    // The window's cameras draw into a picture of their own (the window has no depth buffer),
    // at `renderScale` of the window's size, which is then copied or stretched over it; the UI
    // is drawn afterwards at full size, so it stays sharp. A freeze capture at full size draws
    // straight into its own target, unless multisampled (its samples are resolved first).
    const float scale = m_graphics.renderScale;
    const int samples = m_graphics.multisamples;
    unsigned sceneTarget = screen;
    int sceneWidth = width, sceneHeight = height;
    // With no camera drawing to the window (a menu over nothing) there is no picture to copy.
    const bool windowCamera =
        std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->target; });
    if (windowCamera && (screen == 0 || scale < 0.999f || samples > 1)) {
      if (scale < 0.999f) {
        sceneWidth = std::max(1, int(float(width) * scale + 0.5f));
        sceneHeight = std::max(1, int(float(height) * scale + 0.5f));
      }
      if (!m_viewPicture) m_viewPicture = std::make_unique<ViewPicture>();
      if (m_viewPicture->prepare(sceneWidth, sceneHeight, samples)) {
        sceneTarget = m_viewPicture->drawFramebuffer();
      } else {
        sceneWidth = width;
        sceneHeight = height;
      }
    }
    bool screenDrawn = false;
    for (Camera* camera : cameras) {
      if (camera->target) {
        const int every = std::max(camera->renderInterval, 1);
        const bool due =
            every == 1 || m_frame % every == ((camera->renderPhase % every) + every) % every;
        if (!due || !camera->target->ensure()) continue;
        renderCamera(*camera, camera->target->framebuffer(), camera->target->width(),
                     camera->target->height());
        camera->target->markDrawn();
      } else {
        renderCamera(*camera, sceneTarget, sceneWidth, sceneHeight);
        screenDrawn = true;
      }
    }
    if (!screenDrawn) {
      glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget);
      glViewport(0, 0, sceneWidth, sceneHeight);
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (sceneTarget != screen) {
      m_viewPicture->resolve();
      unsigned picture = m_viewPicture->picture().colorTexture();
      if (m_graphics.edgeSmoothing && !capturing)
        picture = m_edgeSmoothing->apply(picture, sceneWidth, sceneHeight);
      const bool drawnCopy = m_graphics.smoothStretch || m_graphics.edgeSmoothing ||
                             (sceneWidth == width && sceneHeight == height);
      // A UI covering much of the window is blended in the same pass as the copy.
      uiRefreshed =
          drawnCopy && screen == 0 && m_ui && m_uiPass->refresh(*m_ui, width, height, m_frame);
      if (uiRefreshed && m_uiPass->coverage() >= kPresentWithUiCoverage) {
        present(picture, m_uiPass->pictureTexture(), width, height);
        uiShown = true;
      } else if (drawnCopy) {
        stretch(picture, screen, width, height);
      } else {
        // Nearest-pixel stretching takes the driver's blit, the cheapest copy there is.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_viewPicture->picture().framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
      }
    }
    if (capturing) {
      m_freezeRequested = false;
      if (m_frozen) {
        m_blur->apply(*m_frozen, m_freezeBlur * 2.0f * float(height) / 720.0f);
        m_frozenShown = true;
        showFrozen(width, height);
      }
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (uiRefreshed && !uiShown)
    m_uiPass->composite(width, height);
  else if (m_ui && !uiShown)
    m_uiPass->draw(*m_ui, width, height, m_frame);
  glBindVertexArray(0);
  if (m_frame % kCollectEvery == 0) {
    m_meshes->collect();
    m_textures->collect(m_frame);
    m_flares->collect();
  }
  m_stats.drawCalls = m_scene->drawCalls();
  m_stats.uiPixelsRedrawn = m_uiPass->redrawnPixels();
}

int Renderer::viewSamples() const {
  return m_viewPicture ? m_viewPicture->samples() : 0;
}

void Renderer::stretch(unsigned texture, unsigned framebuffer, int width, int height) {
  m_shaders->copy.use();
  glActiveTexture(GL_TEXTURE0 + kUnitMain);
  glBindTexture(GL_TEXTURE_2D, texture);
  drawFullTarget(framebuffer, width, height);
}

void Renderer::present(unsigned scene, unsigned ui, int width, int height) {
  m_shaders->present.use();
  glActiveTexture(GL_TEXTURE0 + kUnitOverlay);
  glBindTexture(GL_TEXTURE_2D, ui);
  glActiveTexture(GL_TEXTURE0 + kUnitMain);
  glBindTexture(GL_TEXTURE_2D, scene);
  drawFullTarget(0, width, height);
}

void Renderer::drawFullTarget(unsigned framebuffer, int width, int height) {
  // The two-triangle quad of the bound program (whose textures the caller bound): on a
  // software rasteriser this is several times cheaper than a scaled framebuffer blit.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(m_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

void Renderer::showFrozen(int width, int height) {
  if (m_frozen) {
    stretch(m_frozen->colorTexture(), 0, width, height);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::blur(RenderTarget& target, float sigmaPixels) {
  if (!m_ready) return;
  m_blur->apply(target, sigmaPixels);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {

/// GL reads bottom row first; images keep the top row first.
Image readFramebuffer(unsigned framebuffer, int width, int height) {
  Image image(width, height, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  if (framebuffer == 0) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> rows(std::size_t(width) * std::size_t(height) * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  const std::size_t stride = std::size_t(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(&image.pixels[std::size_t(y) * stride], &rows[std::size_t(height - 1 - y) * stride],
                stride);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return image;
}

}  // namespace

Image Renderer::capture() {
  render();
  Image image = readFramebuffer(0, m_window.width(), m_window.height());
  // The window's alpha holds whatever blending left there; a picture of it is opaque.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

bool Renderer::screenshot(const std::string& path) {
  const Image image = capture();
  if (!image.savePng(path)) {
    Log::error("renderer: could not write the screenshot " + path);
    return false;
  }
  return true;
}

Image Renderer::readPixels(RenderTarget& target) {
  if (!target.ensure()) return {};
  return readFramebuffer(target.framebuffer(), target.width(), target.height());
}

}  // namespace cs
