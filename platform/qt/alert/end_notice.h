// The desktop notification that a countdown has ended, for when the bell may go unnoticed: the
// window is behind others, or no sound could be played. (On Wayland there is no other way to
// ask for attention.) Posted through the freedesktop notification service over D-Bus, never
// waiting for it; where there is no such service, nothing happens. Each notice is the service's
// own from its answer on: one asked for while an earlier one is unanswered is posted all the
// same, and the service's actions count only for the notice shown, by the number it gave.
#pragma once

#include <QObject>

namespace tokei {

class EndNotice : public QObject {
  Q_OBJECT

 public:
  explicit EndNotice(QObject* parent = nullptr);

  // Shows the notice, once until it is withdrawn. `reached_zero`: the time of day the count
  // reached zero, said where the end came unseen (the machine slept); empty otherwise.
  void Post(const QString& reached_zero = QString());
  // Takes the notice off the desktop, if it is there or on its way.
  void Withdraw();

 signals:
  // 「もう一度」 was chosen on the notice.
  void AgainChosen();
  // The notice was clicked: the window is wanted, with the desktop's activation token (empty
  // where the service gave none).
  void WindowWanted(const QString& activation_token);

 private slots:
  void OnActionInvoked(uint id, const QString& action);
  void OnActivationToken(uint id, const QString& token);

 private:
  static void Close(unsigned id);

  unsigned posts_ = 0;   // notices asked for so far; the last is the one wanted
  bool wanted_ = false;  // the last notice asked for is wanted on the desktop
  unsigned id_ = 0;      // the service's number for it, once the service has given one
  QString token_;        // the activation token the service gave with the click
};

}  // namespace tokei
