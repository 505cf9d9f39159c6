#pragma once
#include <QColor>
#include <QFont>
#include <QPalette>
#include <array>
#include <optional>

namespace brevio {

/// One entry of the style repository. A style sets only what it lists: an absent colour means
/// "window text" (the palette's), as the repository's own definitions say.
struct GridStyle {
    const char *name;
    QRgb background;
    int pointSize;
    bool bold;
    std::optional<QRgb> fontColor;
    std::optional<QRgb> textColor; ///< set apart from the font's colour
    QFont font() const;
    QColor text(const QPalette &palette) const;
};

/// The parts of a grid view that a style sheet assigns styles to.
enum class GridPart {
    Background, Content, ContentEven, ContentOdd, FilterBox, IncSearch, Footer,
    Group, GroupByBox, Header, Inactive, Indicator, Preview, Selection,
};

struct GridSheetEntry {
    GridPart part;
    const char *style;
};

extern const std::array<GridStyle, 14> kStyles;       ///< styTemplateStyle1..14
extern const std::array<GridSheetEntry, 14> gssTemplate; ///< the grid style sheet

/// The style that gssTemplate gives to a part of a grid view.
const GridStyle &templateStyle(GridPart part);

/// The window's 8-point size of family, bold.
QFont boldFont(const char *family);

/// Stands in installed families for the Windows fonts the window names (Segoe UI, Trebuchet MS,
/// MS Sans Serif). Safe to call more than once.
void installFontSubstitutions();

} // namespace brevio
