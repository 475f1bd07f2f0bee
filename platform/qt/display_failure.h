// Qt ends a program whose display it cannot open (none set, or one that refuses the connection)
// with an abort: a core dump, and a crash report on desktops that collect them, after several
// lines from Qt and from the display libraries below it. While Qt opens the display, this holds
// back what is written to standard error and turns that end into one line saying so and exit
// status 1. When the display opens, what was held back is written out as it came.
#pragma once

namespace tokei {

class DisplayFailure {
 public:
  // Before the application is made.
  explicit DisplayFailure(const char* program);
  // Once the application is made.
  ~DisplayFailure();
  DisplayFailure(const DisplayFailure&) = delete;
  DisplayFailure& operator=(const DisplayFailure&) = delete;

 private:
  int held_ = -1;    // where standard error goes meanwhile, or -1 if it could not be held
  int stderr_ = -1;  // standard error itself
};

}  // namespace tokei
