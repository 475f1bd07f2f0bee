#include "platform/qt/window/text_box.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <algorithm>
#include <vector>

namespace tokei {

namespace {

constexpr int kBorder = 2;
const QColor kShadow(0xa0, 0xa0, 0xa0);  // top and left: the box is sunk into the window
const QColor kLight(0xf0, 0xf0, 0xf0);   // bottom and right
// The room the line edit keeps inside its margins, each side.
constexpr int kLineMarginX = 2;

// The characters a time or a count is written with, which lie side by side unshaped.
const QString kPlain = QStringLiteral("0123456789:-. ");

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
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
  accessible_ = QAccessible::isActive();
  QAccessible::installActivationObserver(this);
}

TextBox::~TextBox() { QAccessible::removeActivationObserver(this); }

void TextBox::SetTyped() {
  display_ = false;
  setReadOnly(false);
}

void TextBox::ControlChanged() {
  if (!showing_) update();
}

void TextBox::accessibilityActiveChanged(bool active) {
  accessible_ = active;
  if (active) Commit();
}

void TextBox::Commit() {
  if (!pending_) return;
  const QString text = std::move(*pending_);
  pending_.reset();
  HandOver(text);
}

// The line edit's own repaint request is ours to make: the caller repaints what changed. A line
// edit keeps its caret in view, and setText puts the caret at the end: a text too long for the
// box would show its end, a count its last digits without its sign. Nobody edits a display, nor
// a box without the focus, so the caret goes to the start, and the sign and the leading digits
// show.
void TextBox::HandOver(const QString& text) {
  showing_ = true;
  setText(text);
  if (display_ || !hasFocus()) setCursorPosition(0);
  showing_ = false;
}

void TextBox::SetGlyphDrawing(bool on) {
  glyph_drawing_ = on;
  if (!on) Commit();
  update();
}

bool TextBox::event(QEvent* event) {
  // Whatever lets the user or assistive technology at the text needs the line edit to hold it.
  switch (event->type()) {
    case QEvent::FocusIn:  // a display goes back to its glyphs at its next text
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::InputMethod:
    case QEvent::InputMethodQuery:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
      Commit();
      break;
    default:
      break;
  }
  // A read-only line edit turns input methods away, but takes the text of a composition sent to
  // it all the same (Qt 6.4): a display takes none.
  if (display_ && event->type() == QEvent::InputMethod) {
    event->ignore();
    return true;
  }
  return QLineEdit::event(event);
}

void TextBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) glyphs_.reset();
  QLineEdit::changeEvent(event);
}

const TextBox::Glyphs* TextBox::GlyphsFor(const QString& text) {
  if (!glyphs_) {
    Glyphs g;
    g.font = QRawFont::fromFont(font());
    const QList<quint32> indexes = g.font.glyphIndexesForString(kPlain);
    const QList<QPointF> advances = g.font.advancesForGlyphIndexes(indexes);
    for (qsizetype i = 0; i < kPlain.size() && i < indexes.size() && i < advances.size(); ++i) {
      g.index[kPlain[i].unicode() - Glyphs::kFirst] = indexes[i];
      g.advance[kPlain[i].unicode() - Glyphs::kFirst] = advances[i].x();
    }
    const QFontMetrics metrics(font());
    g.line_height = std::max(metrics.boundingRect(kPlain).height(), metrics.height());
    // The line edit keeps the baseline where the font's rounded ascent puts it, and its text
    // layout draws at the exact ascent below the line's top.
    const qreal ascent = QFontMetricsF(font()).ascent();
    g.baseline = ascent - (qRound(ascent) - metrics.ascent());
    glyphs_ = std::move(g);
  }
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < Glyphs::kFirst || u > Glyphs::kLast || glyphs_->index[u - Glyphs::kFirst] == 0) {
      return nullptr;
    }
  }
  return glyphs_->font.isValid() ? &*glyphs_ : nullptr;
}

std::optional<qreal> TextBox::GlyphWidth(const QString& text) {
  const Glyphs* g = GlyphsFor(text);
  if (!g) return std::nullopt;
  qreal width = 0;
  for (const QChar c : text) width += g->advance[c.unicode() - Glyphs::kFirst];
  return width;
}

void TextBox::ShowText(const QString& text) {
  const QString old = ShownText();
  if (text == old) return;
  // Being edited: a box that takes typing with the focus, or a selection the new text clears.
  // A display with the focus and nothing selected only shows its text, with its caret before it.
  const bool edited = (hasFocus() && !display_) || hasSelectedText();
  // Not being edited, and nothing but the screen to show it to: the glyphs draw it.
  const bool glyphs = MayDrawGlyphs() && !accessible_ && GlyphsFor(text) && GlyphsFor(old);
  if (glyphs) {
    pending_ = text;
  } else {
    pending_.reset();
    HandOver(text);
  }
  // Widths as the glyphs give them where they draw, else as the font measures them.
  std::optional<QFontMetricsF> metrics;
  const auto width_of = [&](const QString& part) -> qreal {
    if (glyphs) return *GlyphWidth(part);
    if (!metrics) metrics.emplace(font());
    return metrics->horizontalAdvance(part);
  };
  // While the text keeps its width and place (digits are all of one width), only the characters
  // that changed are drawn anew; otherwise, or while it is being edited, the whole box.
  const qreal advance = width_of(text);
  if (edited || width_of(old) != advance || !Fits(advance)) {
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
  const int text_left = LineLeft(text, advance);
  // A glyph may reach a little beyond its advance: a few pixels' room each side.
  constexpr int kRoom = 4;
  const qreal from = text_left + width_of(text.left(head));
  const qreal to = text_left + width_of(text.left(text.size() - tail));
  const int left = std::max(kBorder, static_cast<int>(from) - kRoom);
  const int right = std::min(width() - kBorder, static_cast<int>(to) + 1 + kRoom);
  update(QRect(left, kBorder, right - left, height() - 2 * kBorder));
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

// The glyphs go where the line edit would draw the text: from LineLeft, on a baseline in a line
// centred in the height the line edit gives it. Boxes aligned otherwise (the time and count
// boxes are not) leave the drawing to the line edit.
bool TextBox::DrawGlyphs(QPainter& painter, const QString& text) {
  if (alignment() & (Qt::AlignTop | Qt::AlignBottom | Qt::AlignHCenter)) return false;
  const std::optional<qreal> natural = GlyphWidth(text);
  if (!natural) return false;
  if (!Fits(*natural)) return false;  // the line edit scrolls it
  const Glyphs& g = *glyphs_;
  const QRect inside = rect().marginsRemoved(textMargins());
  const int top = inside.y() + (inside.height() - g.line_height + 1) / 2;
  const qreal baseline = top + g.baseline;

  std::vector<quint32> indexes;
  std::vector<QPointF> positions;
  indexes.reserve(static_cast<std::size_t>(text.size()));
  positions.reserve(static_cast<std::size_t>(text.size()));
  qreal x = LineLeft(text, *natural);
  for (const QChar c : text) {
    const int i = c.unicode() - Glyphs::kFirst;
    indexes.push_back(g.index[i]);
    positions.emplace_back(x, baseline);
    x += g.advance[i];
  }
  QGlyphRun run;
  run.setRawFont(g.font);
  run.setRawData(indexes.data(), positions.data(), static_cast<int>(indexes.size()));
  painter.setClipRect(inside, Qt::IntersectClip);
  painter.setPen(palette().text().color());
  painter.drawGlyphRun(QPointF(0, 0), run);
  return true;
}

// A line of the text's colour, one pixel wide and the line's height, just before the text's
// start (where a line edit puts its caret at the start of a text): the same whoever draws the
// text, the glyphs or the line edit.
void TextBox::DrawSteadyCaret(QPainter& painter) {
  const QString text = ShownText();
  const std::optional<qreal> glyphs = GlyphWidth(text);
  const qreal width = glyphs ? *glyphs : QFontMetricsF(font()).horizontalAdvance(text);
  const QRect inside = rect().marginsRemoved(textMargins());
  // A text too long for the box shows its start at the left.
  const int left = Fits(width) ? LineLeft(text, width) : inside.x() + kLineMarginX;
  const int line_height = QFontMetrics(font()).height();
  const int top = inside.y() + (inside.height() - line_height + 1) / 2;
  painter.fillRect(QRect(left - 1, top, 1, line_height), palette().text().color());
}

void TextBox::paintEvent(QPaintEvent* event) {
  std::optional<QPainter> painter(std::in_place, this);
  // The whole box in its colour, as the line edit's panel paints it (the border lines cover only
  // part of their band on a 2x screen), so that the box is opaque whoever draws the text.
  painter->fillRect(rect(), palette().color(QPalette::Base));
  drew_glyphs_ = MayDrawGlyphs() && DrawGlyphs(*painter, ShownText());
  if (drew_glyphs_) {
    painter->setClipping(false);
  } else {
    painter.reset();
    Commit();
    QLineEdit::paintEvent(event);
    painter.emplace(this);
  }
  if (display_ && hasFocus() && !hasSelectedText()) DrawSteadyCaret(*painter);
  const int w = width(), h = height();
  // Each side a band two pixels wide, mitred where two meet.
  for (int i = 0; i < kBorder; ++i) {
    painter->setPen(kShadow);
    painter->drawLine(i, i, w - 1 - i, i);  // top
    painter->drawLine(i, i, i, h - 1 - i);  // left
    painter->setPen(kLight);
    painter->drawLine(i + 1, h - 1 - i, w - 1 - i, h - 1 - i);  // bottom
    painter->drawLine(w - 1 - i, i + 1, w - 1 - i, h - 1 - i);  // right
  }
}

}  // namespace tokei
