#include "platform/qt/boxes/text_box.h"

#include <QPainter>
#include <QPalette>
#include <QStyle>

namespace tokei {

namespace {

const QColor kShadow(0xa0, 0xa0, 0xa0);  // top and left: the box is sunk into the window
const QColor kLight(0xf0, 0xf0, 0xf0);   // bottom and right

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  // It paints every pixel of itself: the window beneath need not be drawn first.
  setAttribute(Qt::WA_OpaquePaintEvent);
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

// A line edit keeps its caret in view, and setText puts the caret at the end: a text too long for
// the box would show its end. Nobody edits a box without the focus, so the caret goes to the
// start, and the start shows.
void TextBox::ShowText(const QString& text) {
  setText(text);
  if (!hasFocus()) setCursorPosition(0);
}

bool TextBox::Fits(qreal natural_width) const {
  const QRect inside = rect().marginsRemoved(textMargins());
  return qRound(natural_width) + 1 <= inside.width() - 2 * kLineMarginX;
}

// Where the line edit begins a line of `text`, `natural_width` wide, that fits: inside the
// margins, `kLineMarginX` in, flush left or right (the boxes that draw glyphs are one or the
// other). The line edit takes left and right in the direction of its text, not of the window's
// layout: a time or a count reads left to right, and stays where it is in a right-to-left layout.
int TextBox::LineLeft(const QString& text, qreal natural_width) const {
  const QRect inside = rect().marginsRemoved(textMargins());
  const int line_width = inside.width() - 2 * kLineMarginX;
  const int width_used = qRound(natural_width) + 1;
  const Qt::LayoutDirection direction = text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
  const Qt::Alignment align = QStyle::visualAlignment(direction, alignment());
  int left = inside.x() + kLineMarginX;
  if (align & Qt::AlignRight) left -= width_used - line_width + 1;
  return left;
}

void TextBox::PaintText(QPaintEvent* event) { QLineEdit::paintEvent(event); }

void TextBox::paintEvent(QPaintEvent* event) {
  {
    // The whole box in its colour, as the line edit's panel paints it (the border lines cover
    // only part of their band on a 2x screen), so that the box is opaque whoever draws the text.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
  }
  PaintText(event);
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
