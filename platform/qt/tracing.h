// What the program does, traced for tests, benchmarks and a user's bug report, through Qt's
// logging categories: off unless asked for, as with
//   QT_LOGGING_RULES="tokei.*.debug=true" tokei-timer
// Each line on standard error reads "category: message".
#pragma once

#include <QLoggingCategory>

namespace tokei {

// The count's end: each beep, each sound played or stood in for, the notice posted or withdrawn.
Q_DECLARE_LOGGING_CATEGORY(lcAlert)
// The desktop's services: idle suspend held off while a count runs, and let go.
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)
// The window: when its first frame, with the dial on it, was drawn.
Q_DECLARE_LOGGING_CATEGORY(lcWindow)

}  // namespace tokei
