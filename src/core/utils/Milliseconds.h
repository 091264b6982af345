#pragma once
// Seconds as whole milliseconds for the game's delays: to the nearest, halves to the even
// neighbour; NaN is 0, and what lies beyond an int (huge delays, infinities) is clamped to its
// range, so no authored or computed length can overflow the conversion.
namespace Orvalis::Utils {

int Milliseconds(double seconds);

}  // namespace Orvalis::Utils
