#include "platform/qt/desktop/attention_banner.h"

#include <QByteArrayList>
#include <QtGlobal>

namespace tokei {

bool AttentionHidesNotices() {
  // XDG_CURRENT_DESKTOP lists the desktops the session is, most specific first ("ubuntu:GNOME").
  const QByteArrayList desktops = qgetenv("XDG_CURRENT_DESKTOP").split(':');
  return desktops.contains("GNOME");
}

}  // namespace tokei
