#include "platform/qt/tracing.h"

namespace tokei {

// Debug messages off by default; the rest of Qt's defaults kept.
Q_LOGGING_CATEGORY(lcAlert, "tokei.alert", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDesktop, "tokei.desktop", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWindow, "tokei.window", QtInfoMsg)

}  // namespace tokei
