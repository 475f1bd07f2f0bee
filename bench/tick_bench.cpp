// The cost of one clock tick and one countdown tick on the real Qt window (offscreen), drawing
// and repainting included, and the area each tick repaints.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>

#include "app/form1.h"
#include "bench/painted_area.h"
#include "platform/qt/startup/application_setup.h"
#include "platform/qt/window/qt_form.h"

namespace tokei {
namespace {

// A clock that moves one second at each reading of the time of day.
class SteppingClock final : public Clock {
 public:
  TimeOfDay Now() override {
    TimeOfDay t = now_;
    if (++now_.second == 60) {
      now_.second = 0;
      if (++now_.minute == 60) now_ = {(now_.hour + 1) % 24, 0, 0};
    }
    ++elapsed_;
    return t;
  }
  long long ElapsedSeconds() override { return elapsed_; }
  std::int64_t MicrosecondsSinceEpoch() override { return elapsed_ * 1000000; }

 private:
  TimeOfDay now_{10, 8, 0};
  long long elapsed_ = 0;
};

// The real window, on that clock, and a record of what its strokes cover and what it repaints.
class SteppingForm : public QtForm {
  Q_OBJECT

 public:
  SteppingForm() : QtForm(nullptr, &clock_) {}
  void DrawLine(double x1, double y1, double x2, double y2, Colour colour) override {
    const double half = pen_width_ / 2.0;
    strokes_ += QRectF(QPointF(x1, y1), QPointF(x2, y2))
                    .normalized()
                    .adjusted(-half, -half, half, half)
                    .toAlignedRect();
    QtForm::DrawLine(x1, y1, x2, y2, colour);
  }
  void SetPenWidth(int w) override {
    pen_width_ = w;
    QtForm::SetPenWidth(w);
  }
  QRegion strokes_, painted_;

 protected:
  void paintEvent(QPaintEvent* event) override {
    painted_ += event->region();
    QtForm::paintEvent(event);
  }

 private:
  SteppingClock clock_;  // read only once the window is made
  int pen_width_ = 1;
};

template <bool kCountdown>
void Tick(benchmark::State& state) {
  SteppingForm window;
  Form1 form(window);
  window.SetEvents(&form);
  window.show();
  if (kCountdown) {
    window.SetText(Control::Text2, "100000");
    form.Command2_Click();
  }
  QApplication::processEvents();
  // The time-of-day or seconds box is rewritten each tick and repainted with what lies beneath.
  QWidget* const box_widget = window.Widget(kCountdown ? Control::Text3 : Control::Text1);
  const QRegion box = box_widget->geometry();
  PaintedArea box_painted(box_widget);
  long long painted = 0, strokes = 0, beyond = 0, rects = 0;
  for (auto _ : state) {
    window.strokes_ = window.painted_ = QRegion();
    kCountdown ? form.Timer2_Timer() : form.Timer1_Timer();
    QApplication::processEvents();  // the repaint
    painted += RegionArea(window.painted_);
    rects += window.painted_.rectCount();
    strokes += RegionArea(window.strokes_);
    beyond += RegionArea(window.painted_ - window.strokes_ - box);
  }
  const double ticks = static_cast<double>(state.iterations());
  state.counters["repainted_px"] = static_cast<double>(painted) / ticks;
  state.counters["stroke_rects_px"] = static_cast<double>(strokes) / ticks;
  state.counters["box_repainted_px"] = static_cast<double>(box_painted.area) / ticks;
  state.counters["repainted_rects"] = static_cast<double>(rects) / ticks;
  state.counters["text_box_px"] = static_cast<double>(RegionArea(box));
  state.counters["beyond_px"] = static_cast<double>(beyond) / ticks;
  state.counters["window_px"] = 792.0 * 573.0;
}

void ClockTick(benchmark::State& state) { Tick<false>(state); }
void CountdownTick(benchmark::State& state) { Tick<true>(state); }
BENCHMARK(ClockTick);
BENCHMARK(CountdownTick);

}  // namespace
}  // namespace tokei

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tokei::SetUpApplication();  // as the program does
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

#include "tick_bench.moc"
