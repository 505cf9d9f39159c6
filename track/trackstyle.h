#pragma once
#include <QRgb>
#include <iterator>

/// The track's colours beyond the marker kinds, shared by the drawing and its legend.
namespace brevio::track::style {
inline constexpr QRgb background = qRgb(0xf4, 0xf1, 0xea);
inline constexpr QRgb historyLine = qRgb(0x8f, 0xb3, 0xde);
/// The history's lines when it spans several trips, one colour a trip in turn (the first is historyLine).
inline constexpr QRgb tripLines[] = {historyLine,           qRgb(0xc9, 0x8f, 0xde), qRgb(0x7f, 0xc8, 0x9e),
                                     qRgb(0xe0, 0xa8, 0x6c), qRgb(0xde, 0x8f, 0xa8), qRgb(0x6c, 0xc0, 0xd0),
                                     qRgb(0xb8, 0xb0, 0x60), qRgb(0x9a, 0x8f, 0xde)};
inline constexpr QRgb tripLine(size_t index) { return tripLines[index % std::size(tripLines)]; }
inline constexpr QRgb eventLine = qRgb(0x37, 0x47, 0x4f);
inline constexpr QRgb focusRing = qRgb(0xff, 0x8f, 0x00);
inline constexpr QRgb ink = qRgb(0x26, 0x32, 0x38);
} // namespace brevio::track::style
