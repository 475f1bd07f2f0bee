// The bell: the desktop's own "bell" sound through libcanberra, which reaches PulseAudio or
// PipeWire on X11 and Wayland alike. Requests are played one after another, so that three in a
// row are heard as three; where no sound can be played, or the sound server does not play it
// within a short while, the toolkit's beep stands in. The sound is played on a thread of its
// own (bell_thread.h): nothing the sound server does can hold the window. While that thread is
// still held by a bell given up on, the rest of the alert falls back at once, so that the beeps
// of one alert come together rather than one deadline after another.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

namespace tokei {

class BellThread;

class Beeper : public QObject {
  Q_OBJECT

 public:
  explicit Beeper(QObject* parent = nullptr);
  ~Beeper() override;

  // One beep, after those already asked for. Never waits.
  void Request();
  // Ends what is left of the beeps asked for: none is played, and none falls back, after this.
  void Cancel();
  // Called whenever a beep could not be played as a sound (the toolkit's beep stood in).
  void OnSilent(std::function<void()> silent) { silent_ = std::move(silent); }

 private:
  void StartNext();
  void PlayFallback();
  void Finished(std::uint32_t bell, bool heard);
  // After `ms`, the next beep may start.
  void NextAfter(int ms);

  std::unique_ptr<BellThread> thread_;  // started at the first beep
  int pending_ = 0;
  std::uint32_t playing_ = 0;  // the bell being rung, or 0
  std::uint32_t held_ = 0;     // a bell given up on that the thread has not yet finished, or 0
  std::uint32_t next_id_ = 1;
  bool waiting_ = false;  // between one beep and the next
  QTimer not_heard_;      // the bell has not ended in time: it counts as not heard
  QTimer next_;           // the pause between beeps
  std::function<void()> silent_;
};

}  // namespace tokei
