// The clock face and the hands drawn on it. The dial is centred on (400, 300); angles grow
// clockwise on the screen from 3 o'clock.
#pragma once

#include "platform/platform.h"

namespace tokei {

inline constexpr double kCentreX = 400.0;
inline constexpr double kCentreY = 300.0;
// Pi as the single-precision 3.14159 the dial has always been drawn with.
inline constexpr double kPi = static_cast<double>(3.14159f);

// Degrees from 3 o'clock, clockwise, of position p on a dial of n positions per turn; position
// 0 points to 12 o'clock.
double DialAngle(double p, int n);

// One stroke of length `length` from the centre towards position p, with the current pen width.
// Positions a whole turn apart give the same stroke.
void DrawHand(Platform& surface, double p, int n, double length, Colour colour);

// Moves a hand: a black stroke where it stood (`from`), then a white one where it stands now.
void MoveHand(Platform& surface, double from, double to, int n, double length);

// The rim, 60 minute marks, 12 hour marks and the black centre disc. Leaves the pen width at 5.
void DrawFace(Platform& surface);

}  // namespace tokei
