// The time-of-day and remaining-seconds boxes: a new text shows exactly as a box drawn afresh
// with it would, while only the characters that changed are drawn again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScreen>

#include "platform/qt/qt_form.h"
#include "tests/case_names.h"

namespace tokei {
namespace {

// Adds up the area of every repaint a widget gets.
class PaintedArea : public QObject {
 public:
  explicit PaintedArea(QWidget* widget) { widget->installEventFilter(this); }
  long long area = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) {
        area += static_cast<long long>(r.width()) * r.height();
      }
    }
    return false;
  }
};

struct ChangeCase {
  Control box;
  std::string before, after;
  bool whole;  // the text moves or changes width: the whole box is drawn again
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << (c.box == Control::Text1 ? "Text1 " : "Text3 ") << testing::Quoted(c.before) << " to "
      << testing::Quoted(c.after);
}

// The box as the window shows it once every repaint asked for has been made: what its backing
// store holds, not a picture drawn afresh.
QImage Shown(QtForm& window, Control box) {
  QApplication::processEvents();
  const QRect r = window.Widget(box)->geometry();
  return window.screen()->grabWindow(window.winId(), r.x(), r.y(), r.width(), r.height()).toImage();
}

class TextChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(TextChange, ShowsTheNewTextAsDrawnAfreshRepaintingOnlyWhatChanged) {
  const ChangeCase& c = GetParam();
  QtForm fresh;
  fresh.Widget(c.box)->setVisible(true);
  fresh.show();
  fresh.GiveFocus(Control::Text2);  // where the program keeps it
  fresh.SetText(c.box, c.after);
  const QImage expected = Shown(fresh, c.box);

  QtForm window;
  QWidget* box = window.Widget(c.box);
  box->setVisible(true);
  window.show();
  window.SetText(c.box, c.before);
  Shown(window, c.box);
  window.GiveFocus(Control::Text2);  // where the program keeps it
  Shown(window, c.box);
  PaintedArea painted(box);
  window.SetText(c.box, c.after);
  QApplication::processEvents();
  box->removeEventFilter(&painted);
  EXPECT_TRUE(Shown(window, c.box) == expected) << "the box does not show what it should";
  const long long whole = static_cast<long long>(box->width()) * box->height();
  if (c.whole) {
    EXPECT_EQ(painted.area, whole);
  } else {
    EXPECT_GT(painted.area, 0);
    EXPECT_LT(painted.area, whole / 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, TextChange,
                         ::testing::Values(ChangeCase{Control::Text1, "5:43:20", "5:43:21", false},
                                           ChangeCase{Control::Text1, "5:43:29", "5:43:30", false},
                                           ChangeCase{Control::Text1, "9:59:59", "10:00:00", true},
                                           ChangeCase{Control::Text3, "179", "178", false},
                                           ChangeCase{Control::Text3, "100", "99", true},
                                           ChangeCase{Control::Text3, "-0.4", "-1.4", false}));

}  // namespace
}  // namespace tokei
