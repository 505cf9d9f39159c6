#include "layout/layoutpieces.h"

#include "data/datasetmodel.h"

#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <algorithm>
#include <optional>
#include <vector>

namespace brevio {

namespace {

// Beyond any screen; larger numbers only come from a damaged file and could overflow the layout's sums.
constexpr int kLargest = 100000;

/// A whole number within [low, kLargest], or nothing.
std::optional<int> wholeNumber(const QJsonValue &value, int low)
{
    const double number = value.toDouble(-1);
    if (!value.isDouble() || number != double(int(number)) || number < low || number > kLargest)
        return std::nullopt;
    return int(number);
}

// ---- window

QJsonValue readWindow(const QWidget &widget)
{
    const QRect normal = widget.isMaximized() ? widget.normalGeometry() : widget.geometry();
    return QJsonObject{{QStringLiteral("x"), normal.x()},         {QStringLiteral("y"), normal.y()},
                       {QStringLiteral("width"), normal.width()}, {QStringLiteral("height"), normal.height()},
                       {QStringLiteral("maximized"), widget.isMaximized()}};
}

/// Enough of the window on some screen to be grabbed and moved back.
bool reachable(const QRect &rect)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&](const QScreen *screen) {
        const QRect seen = rect.intersected(screen->availableGeometry());
        return seen.width() >= 100 && seen.height() >= 50;
    });
}

bool writeWindow(QWidget &widget, const QJsonValue &value)
{
    const QJsonObject saved = value.toObject();
    const auto number = [&](const char *key, int low) { return wholeNumber(saved.value(QLatin1String(key)), low); };
    const auto x = number("x", -kLargest), y = number("y", -kLargest);
    const auto width = number("width", 100), height = number("height", 100);
    bool applied = false;
    if (x && y && width && height && reachable(QRect(*x, *y, *width, *height))) {
        widget.setGeometry(*x, *y, *width, *height);
        applied = true;
    }
    if (const QJsonValue maximized = saved.value(QStringLiteral("maximized")); maximized.isBool()) {
        widget.setWindowState(maximized.toBool() ? widget.windowState() | Qt::WindowMaximized
                                                 : widget.windowState() & ~Qt::WindowMaximized);
        applied = true;
    }
    return applied;
}

// ---- splitter

QJsonValue readSplitter(const QWidget &widget)
{
    QJsonArray sizes;
    for (const int size : static_cast<const QSplitter &>(widget).sizes())
        sizes.append(size);
    return sizes;
}

bool writeSplitter(QWidget &widget, const QJsonValue &value)
{
    auto &splitter = static_cast<QSplitter &>(widget);
    const QJsonArray saved = value.toArray();
    if (saved.size() != splitter.count())
        return false;
    QList<int> sizes;
    for (const QJsonValue &size : saved) {
        const auto pixels = wholeNumber(size, 0);
        if (!pixels)
            return false;
        sizes.append(*pixels);
    }
    // The splitter itself keeps each pane at least as large as its minimum.
    splitter.setSizes(sizes);
    return true;
}

// ---- grid

QString fieldOf(const QTableView &view, int section)
{
    return view.model() ? view.model()->headerData(section, Qt::Horizontal, DataSetModel::FieldNameRole).toString()
                        : QString();
}

QJsonValue readGrid(const QWidget &widget)
{
    const auto &view = static_cast<const QTableView &>(widget);
    const QHeaderView *header = view.horizontalHeader();
    QJsonArray columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        if (const QString field = fieldOf(view, section); !header->isSectionHidden(section) && !field.isEmpty())
            columns.append(QJsonObject{{QStringLiteral("field"), field},
                                       {QStringLiteral("width"), header->sectionSize(section)}});
    }
    return columns;
}

bool operatorResizes(const QHeaderView &header, int section)
{
    if (header.sectionResizeMode(section) != QHeaderView::Interactive)
        return false;
    if (!header.stretchLastSection())
        return true;
    // The last shown column fills what the others leave.
    for (int visual = header.count() - 1; visual >= 0; --visual)
        if (!header.isSectionHidden(header.logicalIndex(visual)))
            return header.logicalIndex(visual) != section;
    return false;
}

struct SavedColumn {
    int section;
    std::optional<int> width;
};

/// The saved columns that are shown now, each once, in the saved order.
std::vector<SavedColumn> shownColumns(const QTableView &view, const QJsonArray &saved)
{
    const QHeaderView *header = view.horizontalHeader();
    QHash<QString, int> shown;
    for (int section = 0; section < header->count(); ++section)
        if (!header->isSectionHidden(section))
            shown.insert(fieldOf(view, section), section);
    shown.remove(QString());
    std::vector<SavedColumn> columns;
    for (const QJsonValue &entry : saved) {
        const QJsonObject column = entry.toObject();
        const QString field = column.value(QStringLiteral("field")).toString();
        const int section = shown.value(field, -1);
        if (section < 0)
            continue;
        columns.push_back({section, wholeNumber(column.value(QStringLiteral("width")), header->minimumSectionSize())});
        shown.remove(field);
    }
    return columns;
}

bool writeGrid(QWidget &widget, const QJsonValue &value)
{
    auto &view = static_cast<QTableView &>(widget);
    QHeaderView *header = view.horizontalHeader();
    const std::vector<SavedColumn> columns = shownColumns(view, value.toArray());
    if (columns.empty())
        return false;

    if (header->sectionsMovable()) {
        // The saved columns take the places they hold among themselves now, so a column the file does not
        // know keeps its own place.
        std::vector<int> places;
        for (const SavedColumn &c : columns)
            places.push_back(header->visualIndex(c.section));
        std::sort(places.begin(), places.end());
        for (size_t i = 0; i < columns.size(); ++i)
            if (const int from = header->visualIndex(columns[i].section); from != places[i])
                header->swapSections(from, places[i]);
    }

    // All widths first, then the news of each: a view that keeps its columns filling its width takes their
    // proportion as a whole instead of answering each resize with the others half restored.
    std::vector<std::pair<int, int>> resized; // section, old width
    {
        const QSignalBlocker quiet(header);
        for (const SavedColumn &c : columns) {
            if (c.width && operatorResizes(*header, c.section) && *c.width != header->sectionSize(c.section)) {
                resized.emplace_back(c.section, header->sectionSize(c.section));
                header->resizeSection(c.section, *c.width);
            }
        }
    }
    for (const auto &[section, old] : resized)
        emit header->sectionResized(section, old, header->sectionSize(section));
    return true;
}

} // namespace

const PieceKind windowGeometry{QWidget::staticMetaObject, readWindow, writeWindow, false, false};
const PieceKind splitterSizes{QSplitter::staticMetaObject, readSplitter, writeSplitter, true, true};
const PieceKind gridColumns{QTableView::staticMetaObject, readGrid, writeGrid, true, true};

} // namespace brevio
