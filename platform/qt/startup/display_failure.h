// Qt ends a program that cannot start its platform (a display it cannot open, none set, one
// that refuses the connection, or a platform plugin that does not exist or will not load) with
// an abort: a core dump, and a crash report on desktops that collect them, after several lines
// from Qt and from the libraries below it. While Qt opens the display, this holds back what is
// written to standard error (its first 64 KiB) and turns that end into one line and exit status
// 1: "cannot open a display" when that is what happened, otherwise Qt's own reason. When the
// display opens, what was held back is written out as it came. Checked on Qt 6.4 and 6.8.
#pragma once

#include <QStringList>
#include <QtGlobal>
#include <string>

namespace tokei {

class DisplayFailure {
 public:
  // Before the application is made.
  explicit DisplayFailure(const char* program);
  // Once the application is made.
  ~DisplayFailure();
  DisplayFailure(const DisplayFailure&) = delete;
  DisplayFailure& operator=(const DisplayFailure&) = delete;

  static constexpr long kHeldBytes = 64 * 1024;

 private:
  // Qt's message handler while the display opens: it reaches the one object that holds it.
  static void WhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text);
  [[noreturn]] void Fail(const QString& text) const;

  std::string program_;
  int held_ = -1;    // where standard error goes meanwhile, or -1 if it could not be held
  int stderr_ = -1;  // standard error itself
  QtMessageHandler usual_ = nullptr;
  // What Qt's platform layer said while it started, for the reason it could not.
  QStringList platform_said_;
  bool display_refused_ = false;
};

}  // namespace tokei
