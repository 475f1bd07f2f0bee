#include "platform/qt/beeper.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "platform/qt/canberra.h"

namespace tokei {

namespace {

// The pause after each beep before the next, so that beeps asked for together stay apart.
constexpr int kGapMs = 100;
// The toolkit's beep has no end to wait for: the next one follows after this long.
constexpr int kFallbackSpacingMs = 250;

}  // namespace

Beeper::Beeper(bool trace, QObject* parent) : QObject(parent), trace_(trace) {}

Beeper::~Beeper() {
  closing_ = true;
  // Cancels what is still playing; no finish callback runs after this returns.
  if (context_) Canberra::Get()->context_destroy(context_);
}

void Beeper::Request() {
  ++pending_;
  StartNext();
}

void Beeper::StartNext() {
  if (playing_ || pending_ == 0) return;
  --pending_;
  playing_ = true;

  // The sound library is loaded, and its context opened, at the first beep, not at start-up.
  const Canberra* ca = Canberra::Get();
  if (!opened_ && ca) {
    opened_ = true;
    if (ca->context_create(&context_) == CA_SUCCESS) {
      ca->context_change_props(context_, CA_PROP_APPLICATION_NAME, "時計とタイマー",
                               CA_PROP_APPLICATION_ID, "net.tokeitimer.TokeiTimer",
                               CA_PROP_APPLICATION_ICON_NAME, "net.tokeitimer.TokeiTimer", nullptr);
      if (ca->context_open(context_) != CA_SUCCESS) {
        ca->context_destroy(context_);
        context_ = nullptr;
      }
    } else {
      context_ = nullptr;
    }
  }

  if (context_) {
    ca_proplist* props = nullptr;
    ca->proplist_create(&props);
    ca->proplist_sets(props, CA_PROP_EVENT_ID, "bell");
    ca->proplist_sets(props, CA_PROP_EVENT_DESCRIPTION, "タイマー終了");
    const int result =
        ca->context_play_full(context_, next_id_++, props, &Beeper::OnFinished, this);
    ca->proplist_destroy(props);
    if (result == CA_SUCCESS) {
      if (trace_) std::fputs("sound: bell\n", stderr);
      return;  // OnFinished starts the next
    }
  }
  PlayFallback();
}

void Beeper::PlayFallback() {
  if (trace_) std::fputs("sound: fallback\n", stderr);
  QApplication::beep();
  if (silent_) silent_();
  QTimer::singleShot(kFallbackSpacingMs, this, [this] {
    playing_ = false;
    StartNext();
  });
}

// Runs on libcanberra's own thread: hand the news to the event loop.
void Beeper::OnFinished(ca_context*, std::uint32_t, int error, void* self) {
  auto* beeper = static_cast<Beeper*>(self);
  if (beeper->closing_) return;
  QMetaObject::invokeMethod(
      beeper, [beeper, error] { beeper->Finished(error); }, Qt::QueuedConnection);
}

void Beeper::Finished(int error) {
  if (error != CA_SUCCESS && error != CA_ERROR_CANCELED) {
    // The sound could not be played after all: this beep falls back.
    PlayFallback();
    return;
  }
  QTimer::singleShot(kGapMs, this, [this] {
    playing_ = false;
    StartNext();
  });
}

}  // namespace tokei
