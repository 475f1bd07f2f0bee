/*
 * Looks up, once per font, each kPlain character's glyph index and advance, in tables indexed by
 * its code minus kFirst, so that Width adds advances and Run places glyphs side by side without
 * laying the text out. A character inside the range but not in kPlain keeps its zeroed entry, and
 * Width refuses it: '!' lies between ' ' and ':' but has index 0. Run reads the tables unchecked,
 * so its text must be one Width accepted.
 */
#include "platform/qt/boxes/plain_glyphs.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>

namespace tokei {

namespace {

const QString kPlain = QStringLiteral("0123456789:-. ");

}  // namespace

PlainGlyphs::PlainGlyphs(const QFont& font) : font_(QRawFont::fromFont(font)) {
  const QList<quint32> indexes = font_.glyphIndexesForString(kPlain);
  const QList<QPointF> advances = font_.advancesForGlyphIndexes(indexes);
  for (qsizetype i = 0; i < kPlain.size() && i < indexes.size() && i < advances.size(); ++i) {
    index_[kPlain[i].unicode() - kFirst] = indexes[i];
    advance_[kPlain[i].unicode() - kFirst] = advances[i].x();
  }
  const QFontMetrics metrics(font);
  line_height_ = std::max(metrics.boundingRect(kPlain).height(), metrics.height());
  // The line edit keeps the baseline where the font's rounded ascent puts it, and its text
  // layout draws at the exact ascent below the line's top.
  const qreal ascent = QFontMetricsF(font).ascent();
  // With an exact ascent of 11.6 and a rounded ascent of 12, qRound gives 12 and the baseline
  // stays 11.6; a rounded ascent of 11 would give 10.6.
  baseline_ = ascent - (qRound(ascent) - metrics.ascent());
}

std::optional<qreal> PlainGlyphs::Width(const QString& text) const {
  if (!font_.isValid()) return std::nullopt;
  qreal width = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < kFirst || u > kLast || index_[u - kFirst] == 0) return std::nullopt;
    width += advance_[u - kFirst];
  }
  return width;
}

QGlyphRun PlainGlyphs::Run(const QString& text, qreal left, qreal baseline) const {
  QList<quint32> indexes;
  QList<QPointF> positions;
  indexes.reserve(text.size());
  positions.reserve(text.size());
  qreal x = left;
  for (const QChar c : text) {
    const int i = c.unicode() - kFirst;
    indexes.push_back(index_[i]);
    positions.emplace_back(x, baseline);
    x += advance_[i];
  }
  QGlyphRun run;
  run.setRawFont(font_);
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  return run;
}

}  // namespace tokei
