// The text cursor blinks while the user is at work and rests, steady, after a spell without
// input, as desktops do: a clock left open does not wake twice a second to blink a caret.
//
// Checked on Qt 6.4 and 6.8, whose line edits blink for as long as they have the focus.
#pragma once

#include <QObject>
#include <QTimer>

namespace tokei {

class CaretRest : public QObject {
  Q_OBJECT

 public:
  explicit CaretRest(QObject* parent = nullptr, int rest_after_ms = 10000);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Wake();

  QTimer rest_;
  int flash_ms_;  // the desktop's own blink period
};

}  // namespace tokei
