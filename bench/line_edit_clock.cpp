// The program with its time and count boxes' text left to the line edit, as a plain QLineEdit
// draws it: the benchmark's measure of what the boxes' own drawing of their text saves. Started
// as the program starts, but for that one choice.
#include <QApplication>

#include "app/form1.h"
#include "platform/qt/boxes/display_box.h"
#include "platform/qt/desktop/no_shared_memory_images.h"
#include "platform/qt/desktop/window_placement.h"
#include "platform/qt/startup/application_setup.h"
#include "platform/qt/window/caret_rest.h"
#include "platform/qt/window/qt_form.h"

int main(int argc, char* argv[]) {
  tokei::AvoidSharedMemoryImages();
  QApplication app(argc, argv);
  tokei::SetUpApplication();
  tokei::CaretRest caret_rest;
  tokei::QtForm window;
  for (tokei::Control box : {tokei::Control::Text1, tokei::Control::Text3}) {
    window.Display(box)->SetGlyphDrawing(false);
  }
  tokei::Form1 form(window);
  window.SetEvents(&form);
  tokei::CentreOnScreen(&window);
  window.show();
  return QApplication::exec();
}
