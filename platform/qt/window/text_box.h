// The window's text boxes, as a classic text box looks: sized for its text, a plain two-pixel
// sunken border, no padding, black on white (grey on light grey when disabled). Drawn by hand
// rather than through a style sheet, which cost a good part of each second's repaint of the
// time of day and its own memory.
//
// A display (the time of day, the remaining seconds) is read-only: it can take the focus, and
// its text can be selected and copied, but nothing typed, pasted or dropped changes it. It shows
// the start of its text, focused or not, and a focused display shows a caret that does not
// blink (a read-only line edit draws none), so that the focus can be seen.
//
// The time of day and the remaining seconds change every second while nobody edits them, so a
// box that is not being edited shows a new text without handing it to the line edit at once
// (laying a text out costs more than the rest of the second's work) and draws it from glyphs
// looked up once, exactly where the line edit would draw them. The line edit gets the text as
// soon as anything could see the difference: the box taking focus, a click, a drag, a context
// menu, assistive technology being or becoming active.
//
// Where the line edit draws its text is its own affair, not its interface: checked on Qt 6.4 and
// 6.8, where the tests compare the two drawings pixel for pixel, offscreen and on the display.
#pragma once

#include <QAccessible>
#include <QGlyphRun>
#include <QLineEdit>
#include <QRawFont>
#include <array>
#include <optional>

namespace tokei {

class TextBox : public QLineEdit, private QAccessible::ActivationObserver {
  Q_OBJECT

 public:
  explicit TextBox(QWidget* parent = nullptr);
  ~TextBox() override;

  // Shows a new text, as setText() would, but draws again only the characters that changed (the
  // time of day changes one digit a second, mostly): far fewer pixels to send to the display
  // each second than the whole box.
  void ShowText(const QString& text);
  // What the box shows: its text, or the newer one not yet handed to the line edit.
  QString ShownText() const { return pending_ ? *pending_ : text(); }

  // Whether the box may draw from glyphs while it is not being edited (on unless turned off:
  // the minutes entry, whose text only the user changes, and tests comparing with the line
  // edit's own drawing turn it off).
  void SetGlyphDrawing(bool on);
  // For tests: whether the last repaint drew the text from the box's own glyphs.
  bool DrewGlyphs() const { return drew_glyphs_; }
  // Whether the box displays what the program writes (the time, the count) rather than taking
  // what the user types.
  bool IsDisplay() const { return display_; }
  // Where the line edit begins a line of `text`, `natural_width` wide, that fits.
  int LineLeft(const QString& text, qreal natural_width) const;

 protected:
  // A box the user types into is no display.
  void SetTyped();
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private slots:
  void ControlChanged();

 private:
  // The glyphs of the characters a time or a count is written with, and their advances.
  struct Glyphs {
    static constexpr char16_t kFirst = u' ', kLast = u':';  // ' ' to ':' holds all of them
    QRawFont font;
    std::array<quint32, kLast - kFirst + 1> index{};
    std::array<qreal, kLast - kFirst + 1> advance{};
    int line_height = 0;  // the height the line edit gives a line of these characters
    qreal baseline = 0;   // the baseline below the line's top
  };
  void accessibilityActiveChanged(bool active) override;
  // Nobody is editing the box (a display, or a box without the focus; nothing selected) and it
  // may draw from glyphs.
  bool MayDrawGlyphs() const {
    return glyph_drawing_ && (display_ || !hasFocus()) && !hasSelectedText();
  }
  // Hands a text not yet given to the line edit over to it.
  void Commit();
  // Sets the line edit's text, its start in view, without the line edit's own repaint.
  void HandOver(const QString& text);
  // A text of this natural width fits inside the box, unscrolled.
  bool Fits(qreal natural_width) const;
  const Glyphs* GlyphsFor(const QString& text);
  // The text's width when it can be drawn from the glyphs, as the line edit measures it.
  std::optional<qreal> GlyphWidth(const QString& text);
  // A caret for the focus on a display, which the line edit does not draw.
  void DrawSteadyCaret(QPainter& painter);
  // Draws `text` from the glyphs where the line edit would; false when it cannot.
  bool DrawGlyphs(QPainter& painter, const QString& text);

  bool display_ = true;   // cleared by a box the user types into
  bool showing_ = false;  // inside ShowText: the line edit's own repaint request is ours to make
  bool glyph_drawing_ = true;
  bool drew_glyphs_ = false;
  bool accessible_ = false;  // assistive technology is active: the line edit must hold the text
  std::optional<QString> pending_;  // shown, not yet handed to the line edit
  std::optional<Glyphs> glyphs_;    // looked up at the first need, again after a font change
};

}  // namespace tokei
