/*
 * Ties each named widget of a window to its piece kind and to the value the layout file holds
 * under that name, then settles every piece: at once, or for pieces that wait for layout, one
 * event-loop turn after the widget's first show. Settling records the widget's built value before
 * applying the file's, so save can leave out built sizes the operator never changed and
 * restoreBuiltSizes can write them back. Pieces that have not settled yet pass the file's value
 * through save unchanged.
 */
#include "layout/rememberedlayout.h"

#include "layout/layoutpieces.h"

#include <QEvent>
#include <QJsonObject>
#include <QWidget>

namespace brevio {

namespace {

QWidget *widgetNamed(QWidget *window, const QString &name)
{
    // The window itself can be a piece, as its geometry is; any other name finds the first
    // descendant with that object name.
    return window->objectName() == name ? window : window->findChild<QWidget *>(name);
}

} // namespace

RememberedLayout::RememberedLayout(QWidget *window, std::span<const RememberedPiece> pieces, LayoutStore store)
    : QObject(window), m_store(std::move(store))
{
    const QJsonObject file = m_store.load();
    for (const RememberedPiece &entry : pieces) {
        QWidget *widget = widgetNamed(window, entry.name);
        // cast gives null for a widget of another class, so the kind's read and write never cast a
        // widget they cannot handle.
        if (!widget || !entry.kind->type.cast(widget))
            continue;
        m_pieces.push_back({entry.name, entry.kind, widget, file.value(entry.name), {}});
    }
    // Settling starts only after m_pieces is complete, so the indices queued from eventFilter keep
    // pointing at the same pieces.
    for (Piece &piece : m_pieces) {
        if (piece.kind->waitsForLayout)
            piece.widget->installEventFilter(this);
        else
            settle(piece);
    }
}

void RememberedLayout::settle(Piece &piece)
{
    // Read before the write, so built holds the size the window was built with, not the file's.
    piece.built = piece.kind->read(*piece.widget);
    // A name the file lacks gives an undefined value: nothing is written and applied stays false.
    const bool applied = !piece.stored.isUndefined() && piece.kind->write(*piece.widget, piece.stored);
    if (piece.kind == &windowGeometry)
        m_windowRestored = applied;
    piece.settled = true;
}

bool RememberedLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        for (size_t i = 0; i < m_pieces.size(); ++i) {
            if (m_pieces[i].widget != watched)
                continue;
            // Removed on the first show, so a later show never settles the piece again.
            watched->removeEventFilter(this);
            // Once the layout this show started has run, so the sizes read are the ones on screen.
            QMetaObject::invokeMethod(this, [this, i] { settle(m_pieces[i]); }, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void RememberedLayout::save() const
{
    QJsonObject file;
    for (const Piece &piece : m_pieces) {
        // Not yet settled: the file's value is kept as it was, and a piece with none stays out of
        // the file.
        if (!piece.settled) {
            if (!piece.stored.isUndefined())
                file.insert(piece.key, piece.stored);
            continue;
        }
        const QJsonValue now = piece.kind->read(*piece.widget);
        // For a built size, a value equal to the built one is left out, so the next start keeps
        // the size the window is built with.
        if (!piece.kind->builtSize || now != piece.built)
            file.insert(piece.key, now);
    }
    m_store.save(file);
}

void RememberedLayout::restoreBuiltSizes()
{
    for (Piece &piece : m_pieces) {
        if (!piece.kind->builtSize)
            continue;
        // Undefined here means that save drops the piece while it is unsettled, and that a later
        // settle writes nothing.
        piece.stored = QJsonValue(QJsonValue::Undefined);
        if (piece.settled)
            piece.kind->write(*piece.widget, piece.built);
    }
    // The widgets are already back at their built sizes when this throws.
    m_store.forget();
}

} // namespace brevio
