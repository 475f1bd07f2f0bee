// The count on the task bar: KDE Plasma's task manager, Dash to Dock, Ubuntu's dock and Plank
// show a program's progress, a number and a call for attention on its icon through the
// com.canonical.Unity.LauncherEntry interface on the session bus, told which desktop entry they
// are for. While a count runs: a progress bar of the share of the count that has passed, and the
// minutes left, rounded up (1 in the last minute), each sent when it visibly changes, not every
// second. At the end: a call for attention until the user is back at the window or at the clock.
// In clock mode: nothing. A dock that starts later asks for the state with Query. Without a
// session bus nothing is sent.
#pragma once

#include <QObject>
#include <QVariantMap>

namespace tokei {

class LauncherEntry : public QObject {
  Q_OBJECT

 public:
  explicit LauncherEntry(QObject* parent = nullptr);

  // A count of `seconds` started.
  void Started(double seconds);
  // The count shows `left` seconds.
  void Show(double left);
  // The count reached zero: attention asked for.
  void Ended();
  // The user is back at the window: no more call for attention.
  void AttentionSeen();
  // Back at the clock: nothing shown.
  void Clear();

  // The desktop entry this is for: "application://" and its file's name.
  static QString AppUri();

  // What the entry shows now: the entry's uri, and its properties in `properties` (the D-Bus
  // method, through its generated adaptor).
  QString Query(QVariantMap& properties);

 signals:
  // What the entry shows has changed (relayed as the D-Bus signal).
  void Update(const QString& app_uri, const QVariantMap& properties);

 private:
  struct State {
    bool counting = false;
    int percent = 0;  // of the count passed, whole
    long long minutes = 0;
    bool urgent = false;
    bool operator==(const State&) const = default;
  };
  QVariantMap Properties() const;
  void Set(const State& state);

  bool registered_ = false;
  double total_ = 0;  // the count's whole, in seconds
  State state_;
};

}  // namespace tokei
