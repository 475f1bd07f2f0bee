// A box that displays what the program writes: the time of day, the remaining seconds. It is
// read-only: it can take the focus, and its text can be selected and copied, but nothing typed,
// pasted or dropped changes it. It shows the start of its text, focused or not, and a focused
// display shows a caret that does not blink (a read-only line edit draws none), so that the focus
// can be seen.
//
// Its text changes every second while nobody edits it, so it shows a new text without handing it
// to the line edit at once (laying a text out costs more than the rest of the second's work) and
// draws it from glyphs looked up once, exactly where the line edit would draw them, repainting
// only the characters that changed. The line edit gets the text as soon as anything could see the
// difference: the box taking focus, a click, a drag, a context menu, assistive technology being or
// becoming active.
#pragma once

#include <QAccessible>
#include <optional>

#include "platform/qt/boxes/plain_glyphs.h"
#include "platform/qt/boxes/text_box.h"

namespace tokei {

class DisplayBox : public TextBox, private QAccessible::ActivationObserver {
  Q_OBJECT

 public:
  explicit DisplayBox(QWidget* parent = nullptr);
  ~DisplayBox() override;

  void ShowText(const QString& text) override;
  // Its text, or the newer one not yet handed to the line edit.
  QString ShownText() const override { return pending_ ? *pending_ : text(); }

  // Whether the box may draw from glyphs while nobody is at its text (on unless turned off: tests
  // and the benchmark compare with the line edit's own drawing).
  void SetGlyphDrawing(bool on);
  // For tests: whether the last repaint drew the text from the box's own glyphs.
  bool DrewGlyphs() const { return drew_glyphs_; }

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void PaintText(QPaintEvent* event) override;

 private:
  void accessibilityActiveChanged(bool active) override;
  // The width of `text` where the glyphs can draw it: it is written with characters the glyphs
  // have, and it fits, in a box aligned as the glyphs are drawn; nothing otherwise.
  std::optional<qreal> GlyphWidth(const QString& text);
  const PlainGlyphs& Glyphs();
  // Hands a text not yet given to the line edit over to it.
  void HandOverPending();
  // Sets the line edit's text with its start in view.
  void HandOver(const QString& text);
  void DrawGlyphs(QPainter& painter, const QString& text, qreal width);
  // A caret for the focus, which the line edit does not draw in a read-only box.
  void DrawSteadyCaret(QPainter& painter);

  bool glyph_drawing_ = true;
  bool drew_glyphs_ = false;
  bool accessible_ = false;  // assistive technology is active: the line edit must hold the text
  std::optional<QString> pending_;     // shown, not yet handed to the line edit
  std::optional<PlainGlyphs> glyphs_;  // looked up at the first need, again after a font change
};

}  // namespace tokei
