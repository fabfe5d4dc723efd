#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace cs {

/// What the innermost running routine waits for before it resumes.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until, FixedStep };
  Kind kind = Kind::None;
  float seconds = 0.0f;  ///< length of a timed wait, from the moment it began
  double until = 0.0;    ///< game or real time at which the wait ends, set when it is armed
  bool armed = false;    ///< the scheduler has turned `seconds` into `until`
  std::function<bool()> predicate;
};

/// A routine that waits across frames: a C++20 coroutine returning `Routine`.
///
///     Routine blink(Widget& w) {
///       for (;;) { w.setAlpha(0); co_await wait_seconds(0.5f); w.setAlpha(1); co_await
///       next_frame(); }
///     }
///
/// A routine does nothing until it is started on a component (`Component::startRoutine`); it then
/// runs synchronously up to its first wait. It resumes on the main thread after `Update`. It is
/// stopped (its frame destroyed, locals' destructors run) when stopped by hand, when its
/// component's object is destroyed or deactivated, or when the engine shuts down. A routine may
/// `co_await` another `Routine`, which then runs to its end inside the first.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<promise_type> child;  ///< nested routine being awaited, if any
    std::coroutine_handle<> parent;             ///< routine that awaits this one, if any

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto parentHandle = h.promise().parent;
        return parentHandle ? parentHandle : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& other) noexcept
      : m_handle(std::exchange(other.m_handle, {})), m_awaitingParent(other.m_awaitingParent) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      destroy();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(m_handle); }
  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle release() { return std::exchange(m_handle, {}); }

  // Awaiting a routine runs it as a child until it ends.
  bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
  std::coroutine_handle<> await_suspend(Handle parentHandle) noexcept {
    parentHandle.promise().child = m_handle;
    m_handle.promise().parent = parentHandle;
    m_awaitingParent = parentHandle;
    return m_handle;
  }
  void await_resume() noexcept {
    // The child ended; the temporary that owns it destroys its frame right after this.
    if (m_awaitingParent) m_awaitingParent.promise().child = {};
  }

 private:
  void destroy() {
    if (m_handle) {
      m_handle.destroy();
      m_handle = {};
    }
  }
  Handle m_handle;
  Handle m_awaitingParent;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() noexcept {}
};
}  // namespace detail

/// Waits this many seconds of game time; stands still while the time scale is 0.
detail::WaitAwaiter wait_seconds(float seconds);
/// Waits this many seconds of real time, whatever the time scale.
detail::WaitAwaiter wait_realtime(float seconds);
/// Resumes after the next frame's `Update`.
detail::WaitAwaiter next_frame();
/// Resumes after the next fixed step (physics step) has run.
detail::WaitAwaiter next_fixed_step();
/// Resumes at the first frame (checked after `Update`) where `predicate` is true.
detail::WaitAwaiter wait_until(std::function<bool()> predicate);

/// A started routine, for stopping it. Reads as not running once it ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<const bool> token) : m_token(std::move(token)) {}
  bool running() const { return !m_token.expired(); }

 private:
  friend class RoutineScheduler;
  std::weak_ptr<const bool> m_token;
};

}  // namespace cs
