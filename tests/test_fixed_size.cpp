// The window's one size, kept whatever the desktop asks, in both ways it can be held.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/qt/desktop/fixed_size.h"

namespace tokei {
namespace {

constexpr QSize kSize(792, 573);

// A window that remembers whether the platform answered: another size or another state.
class Window : public QWidget {
  Q_OBJECT

 public:
  bool answered = false;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    answered |= event->size() != kSize;
    QWidget::resizeEvent(event);
  }
  void changeEvent(QEvent* event) override {
    answered |= event->type() == QEvent::WindowStateChange;
    QWidget::changeEvent(event);
  }
};

// Lets events in until `done` holds; false if it never does.
template <typename Done>
bool WaitFor(Done done) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > 10000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

enum class Ask { kMaximise, kFullScreen, kResize };

struct Case {
  FixedSize::Hold hold;
  Ask ask;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << (c.hold == FixedSize::Hold::kByToolkit ? "held by the toolkit, " : "held by hand, ")
      << (c.ask == Ask::kMaximise     ? "maximise"
          : c.ask == Ask::kFullScreen ? "full screen"
                                      : "resize");
}

class Held : public ::testing::TestWithParam<Case> {};

TEST_P(Held, TheWindowComesBackToItsSizeAndState) {
  const Case& c = GetParam();
  Window window;
  new FixedSize(&window, kSize, c.hold);
  window.show();
  ASSERT_EQ(window.size(), kSize);
  // As a desktop's title bar, key or rule asks it through the window.
  switch (c.ask) {
    case Ask::kMaximise:
      window.windowHandle()->setWindowStates(Qt::WindowMaximized);
      break;
    case Ask::kFullScreen:
      window.windowHandle()->setWindowStates(Qt::WindowFullScreen);
      break;
    case Ask::kResize:
      window.resize(1000, 800);
      break;
  }
  // The platform answers, then the window takes its answer back.
  EXPECT_TRUE(WaitFor([&] {
    return window.answered && window.windowState() == Qt::WindowNoState && window.size() == kSize;
  }));
  EXPECT_EQ(window.windowState(), Qt::WindowNoState);
  EXPECT_EQ(window.size(), kSize);
  if (c.hold == FixedSize::Hold::kByHand && c.ask != Ask::kResize) {
    // Held by hand, the toolkit sets no limit that would keep the window from taking the size a
    // compositor configures it with while maximised (a Wayland compositor requires that).
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  } else if (c.hold == FixedSize::Hold::kByToolkit) {
    EXPECT_EQ(window.maximumSize(), kSize);  // what the window manager keeps to
  }
}

INSTANTIATE_TEST_SUITE_P(Asks, Held,
                         ::testing::Values(Case{FixedSize::Hold::kByToolkit, Ask::kMaximise},
                                           Case{FixedSize::Hold::kByToolkit, Ask::kFullScreen},
                                           Case{FixedSize::Hold::kByHand, Ask::kMaximise},
                                           Case{FixedSize::Hold::kByHand, Ask::kFullScreen},
                                           Case{FixedSize::Hold::kByHand, Ask::kResize}));

}  // namespace
}  // namespace tokei

#include "test_fixed_size.moc"
