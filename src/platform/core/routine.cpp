/*
 * Builds the awaiters that a routine passes to co_await. Awaiting one moves its RoutineWait into
 * the coroutine's promise, where the scheduler reads it; no clock is read here, so a timed wait
 * carries only its length.
 */
#include "platform/core/routine.h"

namespace cs {

namespace {
detail::WaitAwaiter makeWait(RoutineWait::Kind kind, float seconds = 0.0f) {
  RoutineWait w;
  w.kind = kind;
  w.seconds = seconds;
  return detail::WaitAwaiter{std::move(w)};
}
}  // namespace

detail::WaitAwaiter wait_seconds(float seconds) {
  return makeWait(RoutineWait::Kind::GameSeconds, seconds);
}
detail::WaitAwaiter wait_realtime(float seconds) {
  return makeWait(RoutineWait::Kind::RealSeconds, seconds);
}
detail::WaitAwaiter next_frame() {
  return makeWait(RoutineWait::Kind::NextFrame);
}
detail::WaitAwaiter next_fixed_step() {
  return makeWait(RoutineWait::Kind::FixedStep);
}
detail::WaitAwaiter wait_until(std::function<bool()> predicate) {
  auto w = makeWait(RoutineWait::Kind::Until);
  // The scheduler treats an empty predicate as already true.
  w.wait.predicate = std::move(predicate);
  return w;
}

}  // namespace cs
