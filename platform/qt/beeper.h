// The bell: the desktop's own "bell" sound through libcanberra, which reaches PulseAudio or
// PipeWire on X11 and Wayland alike. Requests are played one after another, so that three in a
// row are heard as three; where no sound can be played, the toolkit's beep stands in.
#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>

struct ca_context;

namespace tokei {

class Beeper : public QObject {
 public:
  // With `trace`, each sound played is reported on standard error.
  explicit Beeper(bool trace, QObject* parent = nullptr);
  ~Beeper() override;

  // One beep, after those already asked for. Never waits.
  void Request();
  // Called whenever a beep could not be played as a sound (the toolkit's beep stood in).
  void OnSilent(std::function<void()> silent) { silent_ = std::move(silent); }

 private:
  void StartNext();
  void PlayFallback();
  void Finished(int error);  // on the user-interface thread
  static void OnFinished(ca_context* context, std::uint32_t id, int error, void* self);

  ca_context* context_ = nullptr;
  bool opened_ = false;  // the sound context has been tried
  int pending_ = 0;
  bool playing_ = false;
  std::uint32_t next_id_ = 1;
  bool trace_ = false;
  std::atomic<bool> closing_{false};
  std::function<void()> silent_;
};

}  // namespace tokei
