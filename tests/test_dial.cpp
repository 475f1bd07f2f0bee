// Hand directions and the strokes of the face.
#include <gtest/gtest.h>

#include <cmath>

#include "dial/dial.h"
#include "tests/fake_platform.h"

namespace tokei {
namespace {

using testing::FakePlatform;
using testing::Op;

// Where a stroke of `length` from the centre ends.
struct End {
  double x, y;
};
End EndOf(double p, int n, double length) {
  FakePlatform f;
  DrawHand(f, p, n, length, kWhite);
  const auto& line = std::get<testing::draw::Line>(f.ops.at(0));
  EXPECT_EQ(line.x1, 400);
  EXPECT_EQ(line.y1, 300);
  return {line.x2, line.y2};
}

struct DirectionCase {
  double p;
  int n;
  End end;  // for a stroke of length 100
};

void PrintTo(const DirectionCase& c, std::ostream* os) {
  *os << "position " << c.p << " of " << c.n << " ends at (" << c.end.x << ", " << c.end.y << ")";
}

class HandDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(HandDirection, PointsWhereTheDialSays) {
  const DirectionCase& c = GetParam();
  const End e = EndOf(c.p, c.n, 100);
  EXPECT_NEAR(e.x, c.end.x, 0.01) << "p=" << c.p << " n=" << c.n;
  EXPECT_NEAR(e.y, c.end.y, 0.01) << "p=" << c.p << " n=" << c.n;
}

INSTANTIATE_TEST_SUITE_P(
    Positions, HandDirection,
    ::testing::Values(DirectionCase{0, 60, {400, 200}},    // 12 o'clock, straight up
                      DirectionCase{15, 60, {500, 300}},   // 3 o'clock
                      DirectionCase{30, 60, {400, 400}},   // straight down
                      DirectionCase{45, 60, {300, 300}},   // 9 o'clock
                      DirectionCase{-60, 60, {400, 200}},  // a whole turn back
                      DirectionCase{-15, 60, {300, 300}},  // negative positions
                      DirectionCase{0, 12, {400, 200}}, DirectionCase{12, 12, {400, 200}},
                      DirectionCase{3, 12, {500, 300}}, DirectionCase{13, 12, {450, 213.40}},
                      DirectionCase{1, 12, {450, 213.40}}, DirectionCase{1, 60, {410.45, 200.55}}));

// The same place on the dial is the same stroke, to the last bit, however it is numbered: a hand
// drawn at 23 o'clock is erased as -1 after midnight, a second hand drawn at 59 as -1.
TEST(HandDirection, OnePlaceOneStrokeWhateverTheTurn) {
  struct Twins {
    double p, q;
    int n;
    double length;
  };
  for (const Twins& t : {Twins{23, -1, 12, 160}, Twins{11, -1, 12, 160}, Twins{12, 0, 12, 160},
                         Twins{59, -1, 60, 225}, Twins{59, 119, 60, 220}, Twins{0, -60, 60, 225},
                         Twins{-1e-300, 0, 60, 225}}) {
    const End a = EndOf(t.p, t.n, t.length), b = EndOf(t.q, t.n, t.length);
    EXPECT_EQ(a.x, b.x) << t.p << " and " << t.q << " of " << t.n;
    EXPECT_EQ(a.y, b.y) << t.p << " and " << t.q << " of " << t.n;
  }
}

// End points worked out by hand with pi as 3.14159 in single precision (3.1415901184082031):
// an exact pi, or a double 3.14159, moves them by a thousandth of a pixel.
TEST(HandDirection, EndsWherePiIsTheDialsOwn) {
  const End hour = EndOf(11, 12, 160), second = EndOf(59, 60, 225);
  EXPECT_NEAR(hour.x, 319.99953162036945, 1e-9);
  EXPECT_NEAR(hour.y, 161.4362058146511, 1e-9);
  EXPECT_NEAR(second.x, 376.48026373805254, 1e-9);
  EXPECT_NEAR(second.y, 76.23266099323513, 1e-9);
}

TEST(DialAngle, QuarterTurnBackFromThreeOClock) {
  EXPECT_DOUBLE_EQ(DialAngle(0, 60), -90);
  EXPECT_DOUBLE_EQ(DialAngle(30, 60), 90);
  EXPECT_DOUBLE_EQ(DialAngle(3, 12), 0);
  EXPECT_DOUBLE_EQ(DialAngle(0.5, 60), -87);
}

TEST(MoveHand, ErasesThenDraws) {
  FakePlatform f;
  f.pen_width = 3;
  MoveHand(f, 9, 10, 60, 220);
  const auto lines = f.Lines();
  ASSERT_EQ(f.ops.size(), 2u);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].colour, kBlack);
  EXPECT_EQ(lines[1].colour, kWhite);
  EXPECT_EQ(lines[0].width, 3);
  const End from = EndOf(9, 60, 220), to = EndOf(10, 60, 220);
  EXPECT_DOUBLE_EQ(lines[0].x2, from.x);
  EXPECT_DOUBLE_EQ(lines[1].y2, to.y);
}

TEST(DrawFace, StrokesInOrder) {
  FakePlatform f;
  f.pen_width = 8;  // as a clock tick leaves it
  DrawFace(f);

  ASSERT_EQ(f.ops.size(), 2u + 61 + 1 + 13 + 1);
  auto disc = [&](std::size_t i, double r, Colour outline, Colour fill, int width) {
    EXPECT_EQ(f.ops[i], (Op{testing::draw::Disc{400, 300, r, outline, fill, width}})) << i;
  };
  auto spokes = [&](std::size_t first, int count, int width) {
    for (int k = 0; k < count; ++k) {
      const Op& op = f.ops[first + static_cast<std::size_t>(k)];
      ASSERT_TRUE(std::holds_alternative<testing::draw::Line>(op)) << "mark " << k;
      const auto& line = std::get<testing::draw::Line>(op);
      EXPECT_EQ(line.colour, kWhite);
      EXPECT_EQ(line.width, width);
      EXPECT_EQ(line.x1, 400);
      EXPECT_EQ(line.y1, 300);
      EXPECT_NEAR(std::hypot(line.x2 - 400, line.y2 - 300), 245, 1e-9) << "mark " << k;
    }
  };
  // Where a mark ends: literal points, clockwise from 3 o'clock (y grows downwards), a
  // thousandth of a pixel off the exact ones where pi as the single-precision 3.14159 puts them.
  auto ends_at = [&](std::size_t i, double x, double y) {
    const auto& line = std::get<testing::draw::Line>(f.ops.at(i));
    EXPECT_NEAR(line.x2, x, 1e-9) << "op " << i;
    EXPECT_NEAR(line.y2, y, 1e-9) << "op " << i;
  };
  disc(0, 250, kWhite, kWhite, 8);  // the rim takes the width left by earlier drawing
  disc(1, 245, kWhite, kBlack, 8);
  spokes(2, 61, 3);
  disc(63, 235, kBlack, kBlack, 3);
  spokes(64, 13, 5);
  disc(77, 225, kBlack, kBlack, 5);
  EXPECT_EQ(f.pen_width, 5);

  // The minute marks, every 6 degrees: 0 and 360 fall on the same line, pointing to 3 o'clock.
  ends_at(2, 645, 300);
  ends_at(3, 643.6578665293816, 325.6094529100106);    // 6 degrees
  ends_at(17, 400.0003105597448, 544.9999999998032);   // 90: 6 o'clock
  ends_at(32, 155.0000000007873, 300.00062111948955);  // 180: 9 o'clock
  ends_at(47, 399.9990683207656, 55.0000000017715);    // 270: 12 o'clock
  ends_at(61, 643.6577366770225, 274.3893116564436);   // 354
  ends_at(62, 644.9999999968506, 299.99875776102084);  // 360
  // The hour marks, every 30 degrees.
  ends_at(64, 645, 300);
  ends_at(65, 612.176275687126, 422.49991034911295);  // 30: 4 o'clock
  ends_at(75, 612.1756545653636, 177.4990138416857);  // 330: 2 o'clock
}

}  // namespace
}  // namespace tokei
