#pragma once
#include <QFont>
#include <QRectF>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace brevio::report {

struct Table;

/// Lays blocks of a document one under another on pages of a paint device, starting a new page where the next
/// does not fit; the pages are painted once all are laid out, so that each footer can count them. Lengths are the
/// device's units; the page's origin is the top left of its printable area.
class PageFlow {
public:
    using Draw = std::function<void(QPainter &painter, const QRectF &rect)>;
    enum class Style { Title, Heading, Subheading, Body, Note, TableText, TableCaption, Footer };

    explicit PageFlow(QPagedPaintDevice &device);

    double width() const { return m_page.width(); }
    /// The height left on the page under the headings waiting for what follows them.
    double room() const;
    /// Points to device units.
    double points(double pt) const { return pt * m_pointUnits; }
    QFont font(Style style) const;
    /// The height text takes in style when wrapped at width (anywhere, when a word does not fit).
    double textHeight(const QString &text, Style style, double width) const;
    /// Draws text in style wrapped at rect's width from its top left.
    void drawText(QPainter &painter, const QString &text, Style style, const QRectF &rect, const QColor &colour) const;

    /// A block of height across the page, drawn by draw; on a new page unless it fits.
    void block(double height, Draw draw);
    /// A line of text in style; a heading is kept on the page of what follows it.
    void text(const QString &text, Style style, double indent = 0, const QColor &colour = Qt::black);
    /// A table from indent to the right margin: its title, its captions (again on each page it runs onto) and its
    /// rows, which never break across pages.
    void table(const Table &table, double indent = 0);
    void space(double height) { m_y += height; }
    void newPage();

    /// Paints every page through painter, a painter of the device, each with footer at the left of its lower
    /// margin and "Página n de m" at the right.
    void paint(QPainter &painter, const QString &footer) const;

private:
    struct Placed {
        int page;
        QRectF rect;
        Draw draw;
    };
    void place(double height, Draw draw);
    std::vector<double> columnWidths(const Table &table, double tableWidth) const;
    /// Starts a new page unless height fits beneath what waits to be kept with it.
    void keepRoom(double height);

    QPagedPaintDevice &m_device;
    QRectF m_page;       ///< the area blocks go in, above the footer
    double m_pointUnits; ///< device units to a point
    double m_y = 0;
    int m_pageIndex = 0;
    std::vector<Placed> m_placed;
    std::vector<Placed> m_kept; ///< headings waiting for what follows them
};

} // namespace brevio::report
