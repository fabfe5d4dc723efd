#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/image.h"
#include "platform/render/view_info.h"

namespace cs {

class Camera;
class LensFlare;
class Light;
class MeshRenderer;
class ParticleSystem;
class Projector;
class Window;
class RenderTarget;
class ViewPicture;
class EdgeSmoothing;
class ShaderLibrary;
class GpuMeshCache;
class TextureCache;
class ScenePass;
class SkyPass;
class ParticlePass;
class FlarePass;
class UiPass;
class GaussianBlur;
class ShadowMap;
class Sky;
struct FrameUniforms;
struct UiDrawList;

/// What the graphics levels change: 0 low, 1 medium, 2 high.
struct GraphicsSettings {
  /// Fraction of the window's resolution the 3D view renders at before being stretched over
  /// it (the UI always draws at full resolution).
  float renderScale = 1.0f;
  bool smoothStretch = true;  ///< filter the scaled view when stretching it (else nearest)
  /// Samples per pixel of the window's 3D view (0 none), capped by what the driver allows.
  int multisamples = 0;
  /// Smooth the 3D view's edges by their brightness before stretching it over the window: the
  /// software rasteriser's cheaper stand-in for multisampling.
  bool edgeSmoothing = false;
  int shadowResolution = 2048;   ///< texels per cascade side
  int shadowCascades = 1;        ///< 1..2
  int shadowTaps = 1;            ///< 1 or 4 lookups per pixel
  bool shadowSmooth = true;      ///< the driver's 2×2 comparison filter on each lookup
  float shadowDistance = 50.0f;  ///< metres from the camera
  float cascadeSplit = 15.0f;    ///< metres; first cascade ends here (two cascades)
  /// Keep the UI's picture between frames and draw again only what changed (else the whole
  /// UI every frame).
  bool cacheUi = true;
  /// The settings of level 0..2 (others read as 1). `softwareRasteriser`: the driver draws on
  /// the processor (Mesa's llvmpipe), where lower levels also render below full resolution.
  static GraphicsSettings forLevel(int level, bool softwareRasteriser = false);
};

/// Counters of the last rendered frame.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int particles = 0;
  long uiPixelsRedrawn = 0;  ///< UI pixels drawn again this frame (all of them without the cache)
};

/// Draws the engine's scene into the window at the end of every frame: each enabled camera in
/// ascending depth (into its target or the window), the sun's shadow map, opaque surfaces,
/// projector decals, the sky, transparent surfaces, particles and lens flares; then the UI.
/// Add it with `Engine::addSubsystem` after the UI (so the UI's list is complete when it draws).
/// Lives as long as the window and needs its GL context current.
class Renderer final : public EngineSubsystem {
 public:
  Renderer(Engine& engine, Window& window);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// False when the shaders could not be built (the log says why); nothing is drawn then.
  bool ready() const { return m_ready; }

  /// Renders the frame and shows it.
  void endFrame(Engine& engine) override;
  /// Renders the current state into the window's back buffer without showing it.
  void render();

  /// 0 low, 1 medium (default), 2 high: shadow resolution, cascades and filtering.
  void setGraphicsLevel(int level);
  int graphicsLevel() const { return m_level; }
  const GraphicsSettings& graphics() const { return m_graphics; }
  /// The driver rasterises on the processor (see `GraphicsSettings::forLevel`).
  bool softwareRasteriser() const { return m_softwareRasteriser; }
  /// Samples per pixel the window's 3D view was last drawn with (0 without multisampling).
  int viewSamples() const;
  /// Overrides what the level chose (a settings screen with finer options, benchmarks).
  void setGraphics(const GraphicsSettings& settings);

  /// The UI drawn over the 3D view; not owned, null for none. Read during `render`.
  void setUiDrawList(const UiDrawList* list) { m_ui = list; }

  /// Freeze frame: the next frame renders the 3D view once into a screen-sized texture, blurs
  /// it by `blurSize` (a spread of about 2 × size pixels at 720 lines), and from then on shows
  /// that still image behind the UI without rendering 3D, until `unfreeze`.
  void freeze(float blurSize = 5.0f);
  void unfreeze();
  /// Frozen, or the still image is about to be taken.
  bool frozen() const { return m_freezeRequested || m_frozenShown; }

  /// Blurs a render target in place; `sigmaPixels` is the spread in its pixels.
  void blur(RenderTarget& target, float sigmaPixels);
  /// Renders the current state again and reads the window's pixels (top row first, opaque).
  Image capture();
  /// `capture` saved as a PNG; false when it cannot be written.
  bool screenshot(const std::string& path);
  /// The pixels of a render target (top row first).
  Image readPixels(RenderTarget& target);

  const RenderStats& stats() const { return m_stats; }

 private:
  void renderCamera(Camera& camera, unsigned framebuffer, int width, int height);
  ViewInfo makeView(const Camera& camera, const Sky* sky, int width, int height) const;
  void fillFrameUniforms(FrameUniforms& u, const ViewInfo& view, const Sky* sky);
  /// Fits the sun's cascades to the view (their matrices into `lightViewProj` and `u`); gives
  /// the number of cascades.
  int fitShadowCascades(FrameUniforms& u, const ViewInfo& view, const Light& sun,
                        Mat4 lightViewProj[2]);
  /// One walk of every renderer for one camera: the ones whose box meets the view go to
  /// `m_inView`, and with `cascades` > 0 the ones whose shadow box meets a cascade's reach go to
  /// `m_casters`. A renderer is looked at once a camera, whatever it takes part in.
  void cullRenderers(const ViewInfo& view, int cascades, const Mat4 lightViewProj[2]);
  void drawShadows(int cascades, const Mat4 lightViewProj[2]);
  const Light* findSun() const;
  void showFrozen(int width, int height);
  void stretch(unsigned texture, unsigned framebuffer, int width, int height);
  /// Stretches the 3D picture `scene` over the window with the UI picture `ui` blended over it.
  void present(unsigned scene, unsigned ui, int width, int height);
  /// The bound program, made with the quad vertex program, over the whole target.
  void drawFullTarget(unsigned framebuffer, int width, int height);
  void applyGraphics();

  Engine& m_engine;
  Window& m_window;
  // What takes part in drawing, kept by the engine as components come and go (never searched
  // for in a frame).
  const ComponentList<MeshRenderer>& m_renderers;
  const ComponentList<Light>& m_lights;
  const ComponentList<Projector>& m_projectors;
  const ComponentList<LensFlare>& m_flareList;
  const ComponentList<ParticleSystem>& m_particleList;
  const ComponentList<Camera>& m_cameras;
  const ComponentList<Sky>& m_skies;
  bool m_ready = false;
  int m_level = 1;
  bool m_softwareRasteriser = false;
  GraphicsSettings m_graphics;
  bool m_graphicsDirty = true;
  const UiDrawList* m_ui = nullptr;
  long m_frame = 0;
  RenderStats m_stats;
  /// This camera's renderers that cast into some shadow cascade, and those in its view: found
  /// in one walk of them all, so that each cascade and the scene pass look only at these.
  std::vector<MeshRenderer*> m_casters;
  std::vector<MeshRenderer*> m_inView;

  bool m_freezeRequested = false;
  bool m_frozenShown = false;
  float m_freezeBlur = 5.0f;

  std::unique_ptr<ShaderLibrary> m_shaders;
  std::unique_ptr<GpuMeshCache> m_meshes;
  std::unique_ptr<TextureCache> m_textures;
  std::unique_ptr<ScenePass> m_scene;
  std::unique_ptr<SkyPass> m_skyPass;
  std::unique_ptr<ParticlePass> m_particles;
  std::unique_ptr<FlarePass> m_flares;
  std::unique_ptr<UiPass> m_uiPass;
  std::unique_ptr<GaussianBlur> m_blur;
  std::unique_ptr<ShadowMap> m_shadowMap;
  std::unique_ptr<RenderTarget> m_frozen;
  std::unique_ptr<ViewPicture> m_viewPicture;  ///< what the window's cameras draw, then copied in
  std::unique_ptr<EdgeSmoothing> m_edgeSmoothing;
  std::unique_ptr<FrameUniforms> m_uniforms;
  unsigned m_frameUbo = 0;
  unsigned m_emptyVao = 0;

  std::vector<Camera*> m_cameraOrder;  ///< this frame's cameras by depth
};

}  // namespace cs
