#pragma once
#include <QRgb>

/// The track's colours beyond the marker kinds, shared by the drawing and its legend.
namespace brevio::track::style {
inline constexpr QRgb background = qRgb(0xf4, 0xf1, 0xea);
inline constexpr QRgb historyLine = qRgb(0x8f, 0xb3, 0xde);
inline constexpr QRgb eventLine = qRgb(0x37, 0x47, 0x4f);
inline constexpr QRgb focusRing = qRgb(0xff, 0x8f, 0x00);
inline constexpr QRgb ink = qRgb(0x26, 0x32, 0x38);
} // namespace brevio::track::style
