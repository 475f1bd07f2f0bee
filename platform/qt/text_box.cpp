#include "platform/qt/text_box.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <algorithm>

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
  // The line edit asks to be repainted whole whenever its text is set. Its text control's
  // requests are taken over here, so that ShowText can repaint less.
  if (QObject* control = findChild<QObject*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (control->metaObject()->indexOfSignal("updateNeeded(QRect)") >= 0) {
      disconnect(control, SIGNAL(updateNeeded(QRect)), nullptr, nullptr);
      connect(control, SIGNAL(updateNeeded(QRect)), this, SLOT(ControlChanged()));
      disconnect(control, SIGNAL(displayTextChanged(QString)), this, SLOT(update()));
      connect(control, SIGNAL(displayTextChanged(QString)), this, SLOT(ControlChanged()));
      disconnect(control, SIGNAL(selectionChanged()), this, SLOT(update()));
      connect(control, SIGNAL(selectionChanged()), this, SLOT(ControlChanged()));
    }
  }
}

void TextBox::ControlChanged() {
  if (!showing_) update();
}

void TextBox::ShowText(const QString& text) {
  const QString old = this->text();
  if (text == old) return;
  showing_ = true;
  setText(text);
  showing_ = false;
  // While the text keeps its width and place (digits are all of one width), only the characters
  // that changed are drawn anew; otherwise, or while it is being edited, the whole box.
  const QFontMetricsF metrics(font());
  const qreal advance = metrics.horizontalAdvance(text);
  if (hasFocus() || metrics.horizontalAdvance(old) != advance) {
    update();
    return;
  }
  // They lie between the characters the two texts share at each end.
  qsizetype head = 0;
  while (head < old.size() && head < text.size() && old[head] == text[head]) ++head;
  qsizetype tail = 0;
  while (tail < old.size() - head && tail < text.size() - head &&
         old[old.size() - 1 - tail] == text[text.size() - 1 - tail]) {
    ++tail;
  }
  // Where the text begins: after the border and the line edit's own margin, or right-aligned
  // against them.
  const int inner_left = kBorder + 2, inner_right = width() - kBorder - 2;
  const qreal text_left = alignment() & Qt::AlignRight ? inner_right - advance - 1 : inner_left;
  // A glyph may reach a little beyond its advance: a few pixels' room each side.
  constexpr int kRoom = 4;
  const qreal from = text_left + metrics.horizontalAdvance(text.left(head));
  const qreal to = text_left + metrics.horizontalAdvance(text.left(text.size() - tail));
  const int left = std::max(kBorder, static_cast<int>(from) - kRoom);
  const int right = std::min(width() - kBorder, static_cast<int>(to) + 1 + kRoom);
  update(QRect(left, kBorder, right - left, height() - 2 * kBorder));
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
