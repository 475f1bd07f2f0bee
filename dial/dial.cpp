#include "dial/dial.h"

#include <cmath>

namespace tokei {

namespace {

// A stroke from the centre, `length` long, at `degrees` from 3 o'clock.
void DrawRay(Platform& surface, double degrees, double length, Colour colour) {
  const double r = degrees * kPi / 180.0;
  surface.DrawLine(kCentreX, kCentreY, kCentreX + length * std::cos(r),
                   kCentreY + length * std::sin(r), colour);
}

}  // namespace

double DialAngle(double p, int n) { return (p - n / 4.0) * 360.0 / n; }

void DrawHand(Platform& surface, double p, int n, double length, Colour colour) {
  // One place on the dial, one stroke, however the position is numbered: a hand drawn at 23
  // o'clock and erased as -1 after midnight must be the same line to the last pixel. Pi is not
  // exact, so angles a turn apart are not; the position is brought into 0 ... n first.
  double turn = std::fmod(p, n);
  if (turn < 0) turn += n;
  if (turn >= n) turn = 0;  // a tiny negative position rounds up to n
  DrawRay(surface, DialAngle(turn, n), length, colour);
}

void MoveHand(Platform& surface, double from, double to, int n, double length) {
  DrawHand(surface, from, n, length, kBlack);
  DrawHand(surface, to, n, length, kWhite);
}

void DrawFace(Platform& surface) {
  // The rim discs take whatever pen width the last drawing left.
  surface.DrawDisc(kCentreX, kCentreY, 250, kWhite, kWhite);
  surface.DrawDisc(kCentreX, kCentreY, 245, kWhite, kBlack);
  surface.SetPenWidth(3);
  for (int d = 0; d <= 360; d += 6) DrawRay(surface, d, 245, kWhite);  // minute marks
  surface.DrawDisc(kCentreX, kCentreY, 235, kBlack, kBlack);
  surface.SetPenWidth(5);
  for (int d = 0; d <= 360; d += 30) DrawRay(surface, d, 245, kWhite);  // hour marks
  surface.DrawDisc(kCentreX, kCentreY, 225, kBlack, kBlack);
}

}  // namespace tokei
