/*
 * Stops the caret blinking after rest_after_ms without input, and starts it again at the next
 * input. The desktop's blink period is kept, every application event is watched, and a one-shot
 * timer sets the flash time to zero. Key, mouse-button, input-method and focus-in events restore
 * the period and restart the timer.
 */
#include "platform/qt/window/caret_rest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace tokei {

CaretRest::CaretRest(QObject* parent, int rest_after_ms)
    : QObject(parent), flash_ms_(QGuiApplication::styleHints()->cursorFlashTime()) {
  rest_.setSingleShot(true);
  rest_.setInterval(rest_after_ms);
  connect(&rest_, &QTimer::timeout, this,
          [] { QGuiApplication::styleHints()->setCursorFlashTime(0); });
  QCoreApplication::instance()->installEventFilter(this);
  rest_.start();
}

bool CaretRest::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
      Wake();
      break;
    default:
      break;
  }
  // Events are only watched here, never held back.
  return QObject::eventFilter(watched, event);
}

void CaretRest::Wake() {
  if (QGuiApplication::styleHints()->cursorFlashTime() != flash_ms_) {
    QGuiApplication::styleHints()->setCursorFlashTime(flash_ms_);
  }
  rest_.start();
}

}  // namespace tokei
