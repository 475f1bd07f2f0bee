// The window's text boxes, as a classic text box looks: sized for its text, a plain two-pixel
// sunken border, no padding, black on white (grey on light grey when disabled). Drawn by hand
// rather than through a style sheet, which cost a good part of each second's repaint of the
// time of day and its own memory.
#pragma once

#include <QLineEdit>

namespace tokei {

class TextBox : public QLineEdit {
 public:
  explicit TextBox(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tokei
