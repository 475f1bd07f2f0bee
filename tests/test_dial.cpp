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
  const Op& op = f.ops.at(0);
  EXPECT_EQ(op.a, 400);
  EXPECT_EQ(op.b, 300);
  return {op.c, op.d};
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
  ASSERT_EQ(f.ops.size(), 2u);
  EXPECT_EQ(f.ops[0].outline, kBlack);
  EXPECT_EQ(f.ops[1].outline, kWhite);
  EXPECT_EQ(f.ops[0].width, 3);
  const End from = EndOf(9, 60, 220), to = EndOf(10, 60, 220);
  EXPECT_DOUBLE_EQ(f.ops[0].c, from.x);
  EXPECT_DOUBLE_EQ(f.ops[1].d, to.y);
}

TEST(DrawFace, StrokesInOrder) {
  FakePlatform f;
  f.pen_width = 8;  // as a clock tick leaves it
  DrawFace(f);

  ASSERT_EQ(f.ops.size(), 2u + 61 + 1 + 13 + 1);
  auto disc = [&](std::size_t i, double r, Colour outline, Colour fill, int width) {
    const Op& op = f.ops[i];
    EXPECT_EQ(op.kind, Op::kDisc) << i;
    EXPECT_EQ(op.a, 400);
    EXPECT_EQ(op.b, 300);
    EXPECT_EQ(op.c, r) << i;
    EXPECT_EQ(op.outline, outline) << i;
    EXPECT_EQ(op.fill, fill) << i;
    EXPECT_EQ(op.width, width) << i;
  };
  auto spokes = [&](std::size_t first, int count, int step, int width) {
    for (int k = 0; k < count; ++k) {
      const Op& op = f.ops[first + static_cast<std::size_t>(k)];
      const double rad = k * step * kPi / 180.0;
      EXPECT_EQ(op.kind, Op::kLine);
      EXPECT_EQ(op.outline, kWhite);
      EXPECT_EQ(op.width, width);
      EXPECT_EQ(op.a, 400);
      EXPECT_EQ(op.b, 300);
      EXPECT_NEAR(op.c, 400 + 245 * std::cos(rad), 1e-9) << "mark " << k;
      EXPECT_NEAR(op.d, 300 + 245 * std::sin(rad), 1e-9) << "mark " << k;
    }
  };
  disc(0, 250, kWhite, kWhite, 8);  // the rim takes the width left by earlier drawing
  disc(1, 245, kWhite, kBlack, 8);
  spokes(2, 61, 6, 3);
  disc(63, 235, kBlack, kBlack, 3);
  spokes(64, 13, 30, 5);
  disc(77, 225, kBlack, kBlack, 5);
  EXPECT_EQ(f.pen_width, 5);

  // 0 and 360 degrees fall on the same line, pointing to 3 o'clock; the 360-degree mark ends
  // where pi as the single-precision 3.14159 puts it (worked out by hand).
  EXPECT_NEAR(f.ops[2].c, 645, 1e-6);
  EXPECT_NEAR(f.ops[62].c, 644.9999999968506, 1e-9);
  EXPECT_NEAR(f.ops[62].d, 299.99875776102084, 1e-9);
  EXPECT_NEAR(f.ops[61].c, 643.6577366770225, 1e-9);  // 354 degrees
  EXPECT_NEAR(f.ops[61].d, 274.3893116564436, 1e-9);
}

}  // namespace
}  // namespace tokei
