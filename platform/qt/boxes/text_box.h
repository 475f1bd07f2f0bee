// What the window's text boxes share: the look of a classic text box, sized for its text, a
// plain two-pixel sunken border, no padding, black on white (grey on light grey when disabled),
// and where the line edit lays a line of text out inside it. Drawn by hand rather than through a
// style sheet, which cost a good part of each second's repaint of the time of day and its own
// memory.
//
// Where the line edit draws its text is its own affair, not its interface: checked on Qt 6.4 and
// 6.8, where the tests compare the display boxes' own drawing with the line edit's pixel for
// pixel, offscreen and on the display.
#pragma once

#include <QLineEdit>

class QPainter;

namespace tokei {

class TextBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit TextBox(QWidget* parent = nullptr);

  // Shows a new text from the program: the line edit's text, its start in view unless the user
  // is at it.
  virtual void ShowText(const QString& text);
  // What the box shows.
  virtual QString ShownText() const { return text(); }

  // Where the line edit begins a line of `text`, `natural_width` wide, that fits.
  int LineLeft(const QString& text, qreal natural_width) const;
  // A text of this natural width fits inside the box, unscrolled.
  bool Fits(qreal natural_width) const;

 protected:
  static constexpr int kBorder = 2;
  // The room the line edit keeps inside its margins, each side.
  static constexpr int kLineMarginX = 2;

  void paintEvent(QPaintEvent* event) override;
  // Draws the text inside the border; the line edit's own drawing unless a box has its own.
  virtual void PaintText(QPaintEvent* event);
};

}  // namespace tokei
