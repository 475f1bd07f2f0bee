#include "platform/qt/text_box.h"

#include <QPainter>
#include <QPalette>

namespace tokei {

namespace {

constexpr int kBorder = 2;
const QColor kShadow(0xa0, 0xa0, 0xa0);  // top and left: the box is sunk into the window
const QColor kLight(0xf0, 0xf0, 0xf0);   // bottom and right

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  setTextMargins(kBorder, kBorder, kBorder, kBorder);
  QPalette colours = palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    colours.setColor(group, QPalette::Base, Qt::white);
    colours.setColor(group, QPalette::Text, Qt::black);
  }
  colours.setColor(QPalette::Disabled, QPalette::Base, kLight);
  colours.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
  setPalette(colours);
}

void TextBox::paintEvent(QPaintEvent* event) {
  {
    // The whole inside in the box's colour (the line edit leaves a margin of its own unfilled).
    QPainter painter(this);
    painter.fillRect(rect().adjusted(kBorder, kBorder, -kBorder, -kBorder),
                     palette().color(QPalette::Base));
  }
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  const int w = width(), h = height();
  // Each side a band two pixels wide, mitred where two meet.
  for (int i = 0; i < kBorder; ++i) {
    painter.setPen(kShadow);
    painter.drawLine(i, i, w - 1 - i, i);  // top
    painter.drawLine(i, i, i, h - 1 - i);  // left
    painter.setPen(kLight);
    painter.drawLine(i + 1, h - 1 - i, w - 1 - i, h - 1 - i);  // bottom
    painter.drawLine(w - 1 - i, i + 1, w - 1 - i, h - 1 - i);  // right
  }
}

}  // namespace tokei
