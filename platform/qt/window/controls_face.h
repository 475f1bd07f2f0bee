// The face every control of the window asks for; start-up names its stand-ins where it is not
// installed.
#pragma once

#include <QString>

namespace tokei {

inline QString ControlsFace() { return QStringLiteral("ＭＳ Ｐゴシック"); }

}  // namespace tokei
