/*
 * Lays out the widget trees and turns them into the frame's draw list. updateLayout walks the
 * canvases in sort order and their objects depth first, passing transform, alpha and clip down in
 * a Frame and recording the widgets it reaches in m_order. buildDrawList reads that list forwards
 * and hit reads it backwards, so what is painted last is hit first. Both depend on the last
 * layout, which is why the public entry points run updateLayout before using the list.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_draw_builder.h"
#include "platform/ui/ui_draw_context.h"

namespace cs {
namespace {

// The engine's resource root wins over the compiled-in asset root; with neither, the path is
// empty.
std::filesystem::path defaultFontFolder(Engine& engine) {
  if (!engine.resources().root().empty()) return engine.resources().root() / "fonts";
#ifdef CS_ASSET_ROOT
  return std::filesystem::path(CS_ASSET_ROOT) / "fonts";
#else
  return {};
#endif
}

// The turn about z of a rotation, radians: where it takes the x axis, seen in the x-y plane.
float zAngle(const Quat& q) {
  const Vec3 x = q * Vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(x.y, x.x);
}

}  // namespace

UiSystem::UiSystem(Engine& engine, std::filesystem::path fontFolder)
    : m_engine(engine),
      m_fonts(std::make_unique<FontLibrary>(fontFolder.empty() ? defaultFontFolder(engine)
                                                               : std::move(fontFolder))) {}

UiSystem::~UiSystem() = default;

void UiSystem::setWindowSize(int width, int height) {
  // At least one pixel per side, because windowToWorld divides by half the height.
  m_windowSize = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

void UiSystem::endFrame(Engine&) {
  buildDrawList();
}

void UiSystem::beforeSceneUnload(Engine&) {
  // Held pointers are dropped without release or drag-end events, so a later pointerUp for one of
  // them does nothing but record its position.
  m_pointers.clear();
  m_focus.reset();
}

std::vector<UiCanvas*> UiSystem::canvases() const {
  std::vector<UiCanvas*> out;
  for (GameObject* root : m_engine.roots()) {
    if (root->destroyed() || !root->activeSelf()) continue;
    if (UiCanvas* c = root->getComponent<UiCanvas>()) out.push_back(c);
  }
  // Stable, so canvases with equal sort orders keep the order of the engine's roots and the later
  // one draws on top.
  std::stable_sort(out.begin(), out.end(), [](const UiCanvas* a, const UiCanvas* b) {
    return a->sortOrder() < b->sortOrder();
  });
  return out;
}

void UiSystem::updateLayout() {
  // Widgets that are not reached this time (hidden, moved off a canvas) must not stay shown.
  for (const Ref<Widget>& r : m_order)
    if (Widget* w = r.get()) w->m_visible = false;
  m_order.clear();
  for (UiCanvas* canvas : canvases()) {
    Frame f;
    f.toWindow = canvas->toWindowFor(m_windowSize);
    f.rect = canvas->rectFor(m_windowSize);
    f.canvasScale = canvas->scaleFor(m_windowSize);
    f.alpha = canvas->alpha();
    canvas->m_rect = f.rect;
    canvas->m_toWindow = f.toWindow;
    canvas->m_layoutOrigin = Vec2(0.0f);
    canvas->m_effectiveAlpha = f.alpha;
    canvas->m_canvasScale = f.canvasScale;
    canvas->m_clipped = false;
    canvas->m_laidOut = true;
    canvas->m_visible = canvas->enabled() && f.alpha > 0.0f;
    // The canvas goes in before its children, so they draw over it.
    m_order.emplace_back(canvas);
    for (GameObject* child : canvas->gameObject().children()) layoutNode(*child, f);
  }
}

void UiSystem::layoutNode(GameObject& object, const Frame& parent) {
  // Skips the whole subtree; its widgets stay out of m_order and keep the hidden state set at the
  // start of updateLayout.
  if (object.destroyed() || !object.activeSelf()) return;
  Widget* w = object.getComponent<Widget>();
  // An object without a widget is a plain pivot: it spans its parent and only moves, turns and
  // scales its children.
  UiRect rect = parent.rect;
  Vec2 origin(0.0f);
  if (w) {
    const UiResolvedLayout r = resolveLayout(w->layout(), parent.rect);
    rect = r.rect;
    origin = r.origin;
  }
  const Transform& t = object.transform();
  const Vec2 position(t.localPosition().x, t.localPosition().y);
  const Vec2 scale(t.localScale().x, t.localScale().y);
  // Rotation and scale act around the pivot, then the result moves to the anchor point plus the
  // object's position in the parent's space.
  const UiAffine local = UiAffine::translation(origin + position) *
                         UiAffine::rotationScale(zAngle(t.localRotation()), scale);
  Frame f = parent;
  f.toWindow = parent.toWindow * local;
  f.rect = rect;
  if (w) {
    f.alpha *= w->alpha();
    w->m_rect = rect;
    w->m_toWindow = f.toWindow;
    w->m_layoutOrigin = origin;
    w->m_effectiveAlpha = f.alpha;
    w->m_canvasScale = parent.canvasScale;
    // A widget takes the clip of its ancestors, not its own, so a clipping widget can still draw
    // outside its rectangle while its children cannot.
    w->m_clipped = parent.clipped;
    w->m_clipRect = parent.clip;
    w->m_laidOut = true;
    // A disabled widget is hidden by itself: its children are still laid out and judged by their
    // own state. An alpha of 0 does hide them, since it multiplies down.
    w->m_visible = w->enabled() && f.alpha > 0.0f;
    m_order.emplace_back(w);
    // Applied after the widget's own alpha is stored, so it reaches the children alone. With a
    // parent at 0.8, an alpha of 0.5 and a factor of 0.5, the widget shows at 0.4 and its children
    // start from 0.2.
    f.alpha *= w->childAlphaFactor();
    if (w->clipsChildren()) {
      // Needs m_rect and m_toWindow from above. It is a bounding box, so a turned widget clips to
      // the upright box around it.
      const UiRect wr = w->windowRect();
      f.clip = parent.clipped ? parent.clip.intersect(wr) : wr;
      f.clipped = true;
    }
  }
  for (GameObject* child : object.children()) layoutNode(*child, f);
}

void UiSystem::buildDrawList() {
  m_atlas.beginFrame();
  updateLayout();
  m_drawList.clear();
  m_drawList.windowWidth = static_cast<int>(m_windowSize.x);
  m_drawList.windowHeight = static_cast<int>(m_windowSize.y);
  UiDrawBuilder builder(m_drawList);
  // The Regular weight decides for all text: without it the draw context gets no font library.
  const bool anyFont = m_fonts->font(FontWeight::Regular) != nullptr;
  UiDrawContext ctx(builder, m_theme, anyFont ? m_fonts.get() : nullptr, m_atlas, m_focus.get());
  for (const Ref<Widget>& r : m_order) {
    Widget* w = r.get();
    if (!w || !w->m_visible) continue;
    builder.setClip(w->clip());
    w->draw(ctx);
  }
}

Widget* UiSystem::hit(Vec2 position) const {
  for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
    Widget* w = it->get();
    if (!w || !w->m_visible || !w->raycastTarget()) continue;
    if (w->clip() && !w->clip()->contains(position)) continue;
    // The hit test below inverts this transform, which needs a determinant away from zero.
    if (std::fabs(w->toWindow().determinant()) < 1e-10f) continue;  // scaled to nothing
    if (w->hitTest(w->windowToLocal(position))) return w;
  }
  return nullptr;
}

Widget* UiSystem::widgetAt(Vec2 position) {
  // hit does not lay out by itself, so changes made since the last pass have to be applied first.
  updateLayout();
  return hit(position);
}

Widget* UiSystem::pressHandler(Widget* from) {
  // The search starts at the widget itself and accepts one that is not interactable; firePress
  // then ignores the press, and nothing further up receives it.
  for (GameObject* o = from ? &from->gameObject() : nullptr; o; o = o->parent())
    if (Widget* w = o->getComponent<Widget>(); w && w->m_visible && w->handlesPress()) return w;
  return nullptr;
}

Widget* UiSystem::dragHandler(Widget* from) {
  // Searched apart from the press handler, so one touch can press a child and later drag its
  // ancestor.
  for (GameObject* o = from ? &from->gameObject() : nullptr; o; o = o->parent())
    if (Widget* w = o->getComponent<Widget>(); w && w->m_visible && w->handlesDrag()) return w;
  return nullptr;
}

}  // namespace cs
