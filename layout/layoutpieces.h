#pragma once
#include <QJsonValue>

struct QMetaObject;

class QWidget;

namespace brevio {

/// How one kind of remembered widget is read and written. A value from the file passes through write, which
/// applies only what fits the widget as it is now and ignores the rest.
struct PieceKind {
    /// The class a widget must be of to be read and written as this kind.
    const QMetaObject &type;
    QJsonValue (*read)(const QWidget &);
    /// True when something of value was applied.
    bool (*write)(QWidget &, const QJsonValue &);
    /// Read and written only once the widget has been laid out on screen, as its sizes mean nothing before.
    bool waitsForLayout;
    /// A size the window is built with: "Restaurar layout padrão" brings it back, and it is remembered only
    /// when the operator changed it.
    bool builtSize;
};

/// A top-level window: its normal geometry and whether it is maximised. A geometry off every screen is ignored.
extern const PieceKind windowGeometry;
/// A QSplitter: its panes' sizes, applied only to as many panes as it has now.
extern const PieceKind splitterSizes;
/// A QTableView over a result set's model: its shown columns by field name, in their order, with their widths.
/// Only shown columns move or resize, only where the header lets the operator do so.
extern const PieceKind gridColumns;

} // namespace brevio
