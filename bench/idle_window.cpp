// The floor under any Qt Widgets clock that ticks every 600 ms: an empty window of the same size
// with one timer that does nothing. The benchmark measures what it costs to keep running.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("idle"));
  window.setFixedSize(792, 573);
  window.show();
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [] {});
  tick.start(600);
  return QApplication::exec();
}
