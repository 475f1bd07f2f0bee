// The glyphs of the characters a time or a count is written with (digits, a colon, a sign, a
// point, a blank), which lie side by side unshaped: looked up once per font, so that a box can
// draw such a text without laying it out.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <array>
#include <optional>

namespace tokei {

class PlainGlyphs {
 public:
  explicit PlainGlyphs(const QFont& font);

  // The text's width, as the line edit measures it; nothing when the font has no glyph for one
  // of its characters, or it is not written with these characters at all.
  std::optional<qreal> Width(const QString& text) const;
  // The height the line edit gives a line of these characters, and the baseline below its top.
  int LineHeight() const { return line_height_; }
  qreal Baseline() const { return baseline_; }
  // The glyphs of `text` (a text Width() measures) from `left` on `baseline`.
  QGlyphRun Run(const QString& text, qreal left, qreal baseline) const;

 private:
  static constexpr char16_t kFirst = u' ', kLast = u':';  // ' ' to ':' holds all of them
  QRawFont font_;
  std::array<quint32, kLast - kFirst + 1> index_{};
  std::array<qreal, kLast - kFirst + 1> advance_{};
  int line_height_ = 0;
  qreal baseline_ = 0;
};

}  // namespace tokei
