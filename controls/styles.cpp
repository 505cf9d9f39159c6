#include "controls/styles.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace brevio {

namespace {
constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
// An absent colour, resolved to the palette's window text only when text() is called, so it
// follows the palette in use.
constexpr auto kWindowText = std::nullopt;
} // namespace

// Names are matched by exact, case-sensitive strcmp in templateStyle; renaming an entry here means
// renaming it in gssTemplate too.
const std::array<GridStyle, 14> kStyles = {{
    {"styTemplateStyle1", 0xFFECF7FD, 8, false, kWindowText, kWindowText},
    {"styTemplateStyle2", kWhite, 8, false, kBlack, kWindowText},
    {"styTemplateStyle3", kWhite, 8, false, kWindowText, kBlack},
    {"styTemplateStyle4", kWhite, 8, false, kWindowText, kBlack},
    {"styTemplateStyle5", 0xFFFFFFE1, 8, false, kWindowText, kBlack},
    {"styTemplateStyle6", 0xFFFFFFE1, 8, true, kWindowText, kNavy},
    {"styTemplateStyle7", 0xFFF1EFE2, 8, false, kWindowText, kWindowText},
    {"styTemplateStyle8", 0xFF0080C0, 8, false, kWhite, kWhite},
    {"styTemplateStyle9", 0xFFB1CDF1, 9, true, kBlack, kBlack},
    {"styTemplateStyle10", 0xFFA4C4EB, 8, false, kWindowText, kWindowText},
    {"styTemplateStyle11", 0xFFFED547, 8, false, kWindowText, kBlack},
    {"styTemplateStyle12", 0xFFA4C4EB, 8, false, kWindowText, kWindowText},
    {"styTemplateStyle13", 0xFFFFFFE1, 8, true, kNavy, kNavy},
    {"styTemplateStyle14", 0xFFFFFFE1, 8, false, kWindowText, kBlack},
}};

// Each of the fourteen GridPart values appears exactly once; find_if takes the first match, so a
// duplicate part would never be reached.
const std::array<GridSheetEntry, 14> gssTemplate = {{
    {GridPart::Background, "styTemplateStyle1"},
    {GridPart::Content, "styTemplateStyle2"},
    {GridPart::ContentEven, "styTemplateStyle3"},
    {GridPart::ContentOdd, "styTemplateStyle4"},
    {GridPart::FilterBox, "styTemplateStyle5"},
    {GridPart::IncSearch, "styTemplateStyle11"},
    {GridPart::Footer, "styTemplateStyle6"},
    {GridPart::Group, "styTemplateStyle7"},
    {GridPart::GroupByBox, "styTemplateStyle8"},
    {GridPart::Header, "styTemplateStyle9"},
    {GridPart::Inactive, "styTemplateStyle10"},
    {GridPart::Indicator, "styTemplateStyle12"},
    {GridPart::Preview, "styTemplateStyle13"},
    {GridPart::Selection, "styTemplateStyle14"},
}};

QFont GridStyle::font() const
{
    QFont f(QStringLiteral("Trebuchet MS"), pointSize);
    f.setBold(bold);
    return f;
}

// textColor wins over fontColor. Traced: styTemplateStyle2 has only fontColor black and gives
// black, styTemplateStyle3 has only textColor black and gives black, styTemplateStyle8 has both
// white, and styTemplateStyle1 has neither and gives the palette's window text.
QColor GridStyle::text(const QPalette &palette) const
{
    if (textColor)
        return QColor::fromRgb(*textColor);
    if (fontColor)
        return QColor::fromRgb(*fontColor);
    return palette.color(QPalette::WindowText);
}

// Two linear searches over fourteen entries each; the reference points into the static kStyles and
// stays valid for the program's life.
const GridStyle &templateStyle(GridPart part)
{
    const auto entry = std::find_if(gssTemplate.begin(), gssTemplate.end(),
                                    [part](const GridSheetEntry &e) { return e.part == part; });
    if (entry == gssTemplate.end())
        throw std::logic_error("grid style sheet assigns no style to a part");
    const auto style = std::find_if(kStyles.begin(), kStyles.end(), [entry](const GridStyle &s) {
        return std::strcmp(s.name, entry->style) == 0;
    });
    if (style == kStyles.end())
        throw std::logic_error("grid style sheet names an unknown style");
    return *style;
}

void installFontSubstitutions()
{
    // Carlito (the metrics of a Windows humanist face) keeps the grids' date-times and captions within
    // their described widths as the humanist Segoe UI and Trebuchet MS do; MS Sans Serif is a grotesque,
    // closest to Liberation Sans.
    struct Substitute {
        const char *family;
        QStringList faces;
    };
    const QStringList humanist = {QStringLiteral("Carlito"), QStringLiteral("Liberation Sans"),
                                  QStringLiteral("DejaVu Sans")};
    const Substitute substitutes[] = {
        {"Segoe UI", humanist},
        {"Trebuchet MS", humanist},
        {"MS Sans Serif", {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
    };
    for (const Substitute &s : substitutes) {
        const QString name = QString::fromLatin1(s.family);
        // Substitutions are inserted only for a family that has none yet, so repeated calls, or
        // substitutions registered beforehand, keep what is already there.
        if (QFont::substitutes(name).isEmpty())
            QFont::insertSubstitutions(name, s.faces);
    }
}

QFont boldFont(const char *family)
{
    // Eight points, the size most entries of kStyles also use.
    QFont font(QString::fromLatin1(family), 8);
    font.setBold(true);
    return font;
}

} // namespace brevio
