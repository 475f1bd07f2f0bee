// The window's text boxes, as a classic text box looks: sized for its text, a plain two-pixel
// sunken border, no padding, black on white (grey on light grey when disabled). Drawn by hand
// rather than through a style sheet, which cost a good part of each second's repaint of the
// time of day and its own memory.
#pragma once

#include <QLineEdit>

namespace tokei {

class TextBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit TextBox(QWidget* parent = nullptr);

  // Replaces the text as setText() does, but shows again only the characters that changed (the
  // time of day changes one digit a second, mostly): far fewer pixels to send to the display
  // each second than the whole box.
  void ShowText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private slots:
  void ControlChanged();

 private:
  bool showing_ = false;  // inside ShowText: the line edit's own repaint request is ours to make
};

}  // namespace tokei
