/*
 * Sets QT_XCB_NO_MITSHM to 1 unless the environment already sets it.
 */
#include "platform/qt/desktop/no_shared_memory_images.h"

#include <QByteArray>
#include <QtGlobal>

namespace tokei {

void AvoidSharedMemoryImages() {
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

}  // namespace tokei
