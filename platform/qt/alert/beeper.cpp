#include "platform/qt/alert/beeper.h"

#include <QApplication>
#include <chrono>

#include "platform/qt/alert/bell_thread.h"
#include "platform/qt/tracing.h"

namespace tokei {

namespace {

// The pause after each beep before the next, so that beeps asked for together stay apart.
constexpr int kGapMs = 100;
// The toolkit's beep has no end to wait for: the next one follows after this long.
constexpr int kFallbackSpacingMs = 250;

}  // namespace

Beeper::Beeper(QObject* parent) : QObject(parent) {
  not_heard_.setSingleShot(true);
  not_heard_.setInterval(BellThread::kHeardWithin);
  connect(&not_heard_, &QTimer::timeout, this, [this] {
    held_ = playing_;  // whatever the thread says of it later only frees the thread
    playing_ = 0;
    PlayFallback();
  });
  next_.setSingleShot(true);
  connect(&next_, &QTimer::timeout, this, [this] {
    waiting_ = false;
    StartNext();
  });
}

// The thread first: it reports to this object until it is gone.
Beeper::~Beeper() { thread_.reset(); }

void Beeper::Request() {
  ++pending_;
  StartNext();
}

void Beeper::Cancel() {
  pending_ = 0;
  if (playing_) held_ = playing_;
  playing_ = 0;
  waiting_ = false;
  not_heard_.stop();
  next_.stop();
}

void Beeper::StartNext() {
  if (playing_ || waiting_ || pending_ == 0) return;
  --pending_;
  // The thread still rings a bell given up on: this one could not be heard in time either.
  if (held_) {
    PlayFallback();
    return;
  }
  if (!thread_) {
    // The thread, and the sound library with it, at the first beep, not at start-up.
    thread_ = BellThread::Start([this](std::uint32_t bell, bool heard) {
      QMetaObject::invokeMethod(
          this, [this, bell, heard] { Finished(bell, heard); }, Qt::QueuedConnection);
    });
    // No thread to ring it on: a bell that cannot be played. The next one tries again.
    if (!thread_) {
      PlayFallback();
      return;
    }
  }
  playing_ = next_id_++;
  thread_->Ring(playing_, BellThread::Clock::now() + BellThread::kBeginWithin);
  not_heard_.start();
}

void Beeper::Finished(std::uint32_t bell, bool heard) {
  if (bell == held_) {
    held_ = 0;  // the thread is free for the next bell
    return;
  }
  if (bell != playing_) return;
  playing_ = 0;
  not_heard_.stop();
  if (!heard) {
    PlayFallback();
    return;
  }
  qCDebug(lcAlert, "sound: bell");
  NextAfter(kGapMs);
}

void Beeper::PlayFallback() {
  // When, in milliseconds of the monotonic clock, so that the tests can tell beeps that come
  // together from beeps spread out.
  qCDebug(lcAlert, "sound: fallback %lld",
          static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count()));
  QApplication::beep();
  if (silent_) silent_();
  NextAfter(kFallbackSpacingMs);
}

void Beeper::NextAfter(int ms) {
  waiting_ = true;
  next_.start(ms);
}

}  // namespace tokei
