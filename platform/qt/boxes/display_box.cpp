#include "platform/qt/boxes/display_box.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace tokei {

DisplayBox::DisplayBox(QWidget* parent) : TextBox(parent) {
  setReadOnly(true);
  accessible_ = QAccessible::isActive();
  QAccessible::installActivationObserver(this);
}

DisplayBox::~DisplayBox() { QAccessible::removeActivationObserver(this); }

void DisplayBox::accessibilityActiveChanged(bool active) {
  accessible_ = active;
  if (active) HandOverPending();
}

void DisplayBox::HandOverPending() {
  if (!pending_) return;
  const QString text = std::move(*pending_);
  pending_.reset();
  HandOver(text);
}

// Nobody edits a display: the caret goes to the start, so that a count too long for the box shows
// its sign and leading digits rather than its last digits.
void DisplayBox::HandOver(const QString& text) {
  setText(text);
  setCursorPosition(0);
}

void DisplayBox::SetGlyphDrawing(bool on) {
  glyph_drawing_ = on;
  if (!on) HandOverPending();
  update();
}

bool DisplayBox::event(QEvent* event) {
  // Whatever lets the user or assistive technology at the text needs the line edit to hold it.
  switch (event->type()) {
    case QEvent::FocusIn:  // the box goes back to its glyphs at its next text
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::InputMethod:
    case QEvent::InputMethodQuery:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
      HandOverPending();
      break;
    default:
      break;
  }
  // A read-only line edit turns input methods away, but takes the text of a composition sent to
  // it all the same (Qt 6.4): a display takes none.
  if (event->type() == QEvent::InputMethod) {
    event->ignore();
    return true;
  }
  return TextBox::event(event);
}

void DisplayBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) glyphs_.reset();
  TextBox::changeEvent(event);
}

const PlainGlyphs& DisplayBox::Glyphs() {
  if (!glyphs_) glyphs_.emplace(font());
  return *glyphs_;
}

// Boxes aligned otherwise than the time and count boxes are (top, bottom or centred) leave the
// drawing to the line edit; so does a text it would scroll.
std::optional<qreal> DisplayBox::GlyphWidth(const QString& text) {
  if (alignment() & (Qt::AlignTop | Qt::AlignBottom | Qt::AlignHCenter)) return std::nullopt;
  const std::optional<qreal> width = Glyphs().Width(text);
  if (!width || !Fits(*width)) return std::nullopt;
  return width;
}

void DisplayBox::ShowText(const QString& text) {
  const QString old = ShownText();
  if (text == old) return;
  // Nobody at the text, nothing but the screen to show it to, and both texts ones the glyphs can
  // draw: the glyphs draw it. Otherwise the line edit takes it and draws the box anew.
  const std::optional<qreal> width = GlyphWidth(text), old_width = GlyphWidth(old);
  if (!glyph_drawing_ || accessible_ || hasSelectedText() || !width || !old_width) {
    pending_.reset();
    HandOver(text);
    return;
  }
  pending_ = text;
  // While the text keeps its width and place (digits are all of one width), only the characters
  // that changed are drawn anew; otherwise the whole box.
  if (*old_width != *width) {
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
  const int text_left = LineLeft(text, *width);
  // A glyph may reach a little beyond its advance: a few pixels' room each side.
  constexpr int kRoom = 4;
  const qreal from = text_left + *Glyphs().Width(text.left(head));
  const qreal to = text_left + *Glyphs().Width(text.left(text.size() - tail));
  const int left = std::max(kBorder, static_cast<int>(from) - kRoom);
  const int right = std::min(this->width() - kBorder, static_cast<int>(to) + 1 + kRoom);
  update(QRect(left, kBorder, right - left, height() - 2 * kBorder));
}

// The glyphs go where the line edit would draw the text: from LineLeft, on a baseline in a line
// centred in the height the line edit gives it.
void DisplayBox::DrawGlyphs(QPainter& painter, const QString& text, qreal width) {
  const PlainGlyphs& glyphs = Glyphs();
  const QRect inside = rect().marginsRemoved(textMargins());
  const int top = inside.y() + (inside.height() - glyphs.LineHeight() + 1) / 2;
  const qreal left = LineLeft(text, width);
  painter.save();
  painter.setClipRect(inside, Qt::IntersectClip);
  painter.setPen(palette().text().color());
  painter.drawGlyphRun(QPointF(0, 0), glyphs.Run(text, left, top + glyphs.Baseline()));
  painter.restore();
}

// A line of the text's colour, one pixel wide and the line's height, just before the text's
// start (where a line edit puts its caret at the start of a text): the same whoever draws the
// text, the glyphs or the line edit.
void DisplayBox::DrawSteadyCaret(QPainter& painter) {
  const QString text = ShownText();
  const std::optional<qreal> glyphs = Glyphs().Width(text);
  const qreal width = glyphs ? *glyphs : QFontMetricsF(font()).horizontalAdvance(text);
  const QRect inside = rect().marginsRemoved(textMargins());
  // A text too long for the box shows its start at the left.
  const int left = Fits(width) ? LineLeft(text, width) : inside.x() + kLineMarginX;
  const int line_height = QFontMetrics(font()).height();
  const int top = inside.y() + (inside.height() - line_height + 1) / 2;
  painter.fillRect(QRect(left - 1, top, 1, line_height), palette().text().color());
}

void DisplayBox::PaintText(QPaintEvent* event) {
  const QString shown = ShownText();
  const std::optional<qreal> width =
      glyph_drawing_ && !hasSelectedText() ? GlyphWidth(shown) : std::nullopt;
  drew_glyphs_ = width.has_value();
  if (drew_glyphs_) {
    QPainter painter(this);
    DrawGlyphs(painter, shown, *width);
  } else {
    HandOverPending();
    TextBox::PaintText(event);
  }
  if (hasFocus() && !hasSelectedText()) {
    QPainter painter(this);
    DrawSteadyCaret(painter);
  }
}

}  // namespace tokei
