/*
 * Registers the script commands that operate widgets and read labels. Pointer commands find a
 * widget by object path, refresh the layout, send pointer events at the widget's centre and
 * advance the game so that frames pass between the events. Press, release and drag share one table
 * of pointer ids, which lets a press on one script line be ended by a release on a later one.
 * Label commands only look at the text and advance no frames.
 */
#include <cmath>
#include <map>

#include "platform/app/script_context.h"
#include "platform/app/script_runner.h"
#include "platform/core/engine.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"

namespace cs {

namespace {

// Script pointers start well above the mouse (0) and real touches, one per pressed widget, so
// a held pedal and a steering drag are independent fingers.
constexpr int kFirstScriptPointer = 100;
constexpr float kDesignHeight = 720.0f;
constexpr int kDragSteps = 6;

// Gives each path its own pointer id on first use and keeps it from then on: the first path gets
// 100, the second 101, and asking for the first again returns 100.
struct PointerIds {
  std::map<std::string, int> byPath;
  int next = kFirstScriptPointer;
  int idFor(const std::string& path) {
    auto it = byPath.find(path);
    if (it != byPath.end()) return it->second;
    return byPath[path] = next++;
  }
};

// Returns null with the reason in `error` both when no object is found and when the object has no
// Widget.
Widget* findWidget(Engine& engine, const std::string& path, std::string& error) {
  GameObject* object = engine.find(path);
  if (!object) {
    error = "no active object at '" + path + "'";
    return nullptr;
  }
  Widget* widget = object->getComponent<Widget>();
  if (!widget) error = "'" + path + "' is not a widget";
  return widget;
}

}  // namespace

// The handlers keep `ctx` by reference, so it must outlive the runner's use of them. The id table
// is held through a shared pointer because the handlers live on after this function returns.
void addUiScriptCommands(ScriptRunner& runner, ScriptContext& ctx) {
  auto ids = std::make_shared<PointerIds>();

  runner.add("click", {"click PATH", 1, 1, [&ctx](const auto& a, std::ostream&) -> std::string {
                         std::string error;
                         Widget* w = findWidget(*ctx.engine, a[0], error);
                         if (!w) return error;
                         // The centre is read from the layout, so the layout is brought up to date
                         // first.
                         ctx.ui->updateLayout();
                         const Vec2 at = w->windowCenter();
                         if (ctx.ui->widgetAt(at) == nullptr)
                           return "'" + a[0] + "' is covered or takes no touches";
                         // Clicks use id 99, just below the per-path ids, so a click never
                         // disturbs a pointer that an earlier press is still holding.
                         ctx.ui->pointerDown(kFirstScriptPointer - 1, at);
                         // One frame runs while the pointer is down and another after it is up, so
                         // the game gets a turn in each state.
                         ctx.advanceFrames(1);
                         ctx.ui->pointerUp(kFirstScriptPointer - 1, at);
                         ctx.advanceFrames(1);
                         return {};
                       }});
  runner.add("press",
             {"press PATH", 1, 1, [&ctx, ids](const auto& a, std::ostream&) -> std::string {
                std::string error;
                Widget* w = findWidget(*ctx.engine, a[0], error);
                if (!w) return error;
                ctx.ui->updateLayout();
                ctx.ui->pointerDown(ids->idFor(a[0]), w->windowCenter());
                ctx.advanceFrames(1);
                return {};
              }});
  runner.add("release",
             {"release PATH", 1, 1, [&ctx, ids](const auto& a, std::ostream&) -> std::string {
                // The widget is not looked up here, so a release works even if the object has gone
                // since the press. The pointer goes up where it last was.
                const int id = ids->idFor(a[0]);
                ctx.ui->pointerUp(id, ctx.ui->lastPointerPosition(id));
                ctx.advanceFrames(1);
                return {};
              }});
  runner.add("drag",
             {"drag PATH DX DY", 3, 3,
              [&ctx, ids](const auto& a, std::ostream&) -> std::string {
                std::string error;
                Widget* w = findWidget(*ctx.engine, a[0], error);
                if (!w) return error;
                auto dx = parseScriptNumber(a[1]), dy = parseScriptNumber(a[2]);
                if (!dx || !dy)
                  return "drag needs numbers DX DY, not '" + a[1] + "' '" + a[2] + "'";
                ctx.ui->updateLayout();
                // Design pixels to window pixels, as the canvas scales them.
                const float scale = ctx.ui->windowSize().y / kDesignHeight;
                // The start point is fixed before the pointer goes down, so the path of the drag
                // does not shift if the widget moves along with it.
                const Vec2 start = w->windowCenter();
                // In a window 1440 pixels high the scale is 2, so "drag PATH 30 0" travels 60
                // window pixels.
                const Vec2 delta = Vec2(static_cast<float>(*dx), static_cast<float>(*dy)) * scale;
                const int id = ids->idFor(a[0]);
                ctx.ui->pointerDown(id, start);
                ctx.advanceFrames(1);
                // The move is spread over six frames: 60 pixels go in steps of 10, and the last
                // step lands exactly on the end point. With the press and the release, a drag
                // takes eight frames.
                for (int i = 1; i <= kDragSteps; ++i) {
                  ctx.ui->pointerMove(id, start + delta * (static_cast<float>(i) / kDragSteps));
                  ctx.advanceFrames(1);
                }
                ctx.ui->pointerUp(id, start + delta);
                ctx.advanceFrames(1);
                return {};
              }},
             [](const auto& a) {
               // Design pixels: a drag longer than this would leave any window.
               constexpr double kFar = 100000.0;
               // Runs at load, before any line of the script; DY is looked at only when DX is
               // good, so one message is reported at a time.
               std::string bad = checkScriptNumber(a[1], -kFar, kFar, false, "pixels DX");
               if (bad.empty()) bad = checkScriptNumber(a[2], -kFar, kFar, false, "pixels DY");
               return bad;
             });
  runner.add("print-label",
             {"print-label PATH", 1, 1, [&ctx](const auto& a, std::ostream& out) -> std::string {
                GameObject* o = ctx.engine->find(a[0]);
                // A path with no object and an object without a Label give the same message.
                Label* l = o ? o->getComponent<Label>() : nullptr;
                if (!l) return "no label at '" + a[0] + "'";
                out << a[0] << " = \"" << l->text() << "\"\n";
                return {};
              }});
  runner.add("expect-label",
             {"expect-label PATH TEXT", 2, 2, [&ctx](const auto& a, std::ostream&) -> std::string {
                GameObject* o = ctx.engine->find(a[0]);
                Label* l = o ? o->getComponent<Label>() : nullptr;
                if (!l) return "no label at '" + a[0] + "'";
                // The match is exact, including case and blanks, so TEXT with spaces has to be
                // quoted in the script to arrive as one argument.
                if (l->text() == a[1]) return {};
                return "expected " + a[0] + " to show \"" + a[1] + "\", it shows \"" + l->text() +
                       "\"";
              }});
}

}  // namespace cs
