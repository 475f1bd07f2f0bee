// The thread the bell is rung on. Opening the sound server's connection and playing a sound
// both wait for the server; a server that accepts the connection and never answers (stopped,
// hung) would otherwise hold the window for half a minute at each bell. Here only this thread
// waits: the window asks for a bell and hears back whether it was heard.
//
// A connection that failed or broke is dropped and opened afresh for the next bell, so a sound
// server that starts or restarts while the program runs is used at the next count. A bell not
// played by its deadline is left unplayed: a bell long after the count ended would mislead.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace tokei {

class BellThread {
 public:
  using Clock = std::chrono::steady_clock;
  // Called on the bell's thread when a bell has been rung (heard) or could not be (not heard).
  using Done = std::function<void(std::uint32_t bell, bool heard)>;

  // A bell not heard to its end this long after it was asked for counts as not heard; every time
  // limit of the bell follows from it. The bell itself lasts well under a second; the first one
  // after the sound server starts also waits for the server to load it, which takes a second or
  // two on a busy machine.
  static constexpr std::chrono::milliseconds kHeardWithin{5000};
  // One not begun within half that time could not end in time.
  static constexpr std::chrono::milliseconds kBeginWithin = kHeardWithin / 2;
  // On the thread, a bell not ended this long after it began is given up: the window has given
  // up on it before then.
  static constexpr std::chrono::milliseconds kLongestBell = kHeardWithin + std::chrono::seconds(1);

  // The thread, started; none where the system will not make one (a user at the process limit,
  // a tight address-space limit): then no bell can be rung.
  static std::unique_ptr<BellThread> Start(Done done);
  // Returns at once if the thread is idle or soon done; a thread held by the sound server is
  // left to end with the process, and never reports again.
  ~BellThread();

  // Rings a bell, after those asked before; one not begun by `deadline` is not rung.
  void Ring(std::uint32_t bell, Clock::time_point deadline);

 private:
  struct State;
  explicit BellThread(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace tokei
