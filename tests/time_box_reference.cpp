// Draws the window's time box holding a given text the way the line edit itself draws it, and
// writes the picture to standard output as a binary PPM. The real-window tests compare the box on
// the screen, which a box nobody edits draws from glyphs of its own, with it.
//
//   time_box_reference TEXT     (on the display and platform the program runs on)
#include <QApplication>
#include <QImage>
#include <cstdio>

#include "platform/qt/boxes/display_box.h"
#include "platform/qt/startup/application_setup.h"
#include "platform/qt/window/qt_form.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tokei::SetUpApplication();  // as the program does
  if (argc != 2) {
    std::fprintf(stderr, "usage: time_box_reference TEXT\n");
    return 2;
  }
  tokei::QtForm window;
  tokei::DisplayBox* box = window.Display(tokei::Control::Text1);
  box->SetGlyphDrawing(false);
  window.SetText(tokei::Control::Text1, argv[1]);
  const QImage image = box->grab().toImage().convertToFormat(QImage::Format_RGB888);
  std::printf("P6\n%d %d\n255\n", image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    std::fwrite(image.constScanLine(y), 3, static_cast<std::size_t>(image.width()), stdout);
  }
  return 0;
}
