// The floor under any Qt Widgets clock that ticks at each change of second: an empty window of the
// same size with one such timer that does nothing. With an area (`idle_window WIDTH HEIGHT`), the
// timer also repaints that much of the window once a second, as a clock must: what the toolkit
// costs to show a second's change, with nothing of ours in it.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "platform/qt/clock/clock_timer.h"
#include "platform/qt/desktop/wayland_buffers.h"

namespace {

class Window : public QWidget {
  Q_OBJECT

 public:
  QColor colour = Qt::black;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tokei::PreferRasterWaylandBuffers();  // as the program does: no GL on Wayland
  const int width = argc > 2 ? QString(argv[1]).toInt() : 0;
  const int height = argc > 2 ? QString(argv[2]).toInt() : 0;
  Window window;
  window.setWindowTitle(QStringLiteral("idle"));
  window.setFixedSize(792, 573);
  window.setAttribute(Qt::WA_OpaquePaintEvent);
  window.show();
  tokei::SystemClock clock;
  tokei::ClockTimer tick(clock, 1000);
  QObject::connect(&tick, &tokei::ClockTimer::Tick, [&] {
    if (width <= 0) return;
    window.colour = window.colour == Qt::black ? QColor(Qt::white) : QColor(Qt::black);
    window.update(296, 344, width, height);
  });
  return QApplication::exec();
}

#include "idle_window.moc"
