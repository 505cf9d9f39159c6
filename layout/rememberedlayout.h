#pragma once
#include "layout/layoutstore.h"

#include <QJsonValue>
#include <QObject>
#include <span>
#include <vector>

class QWidget;

namespace brevio {

struct PieceKind;

/// One remembered widget of a window: the widget's object name, also its key in the file, and how it is kept.
struct RememberedPiece {
    QString name;
    const PieceKind *kind;
};

/// The operator's layout of a window, kept in a LayoutStore: the pieces its owner names. A piece whose sizes need
/// the layout is restored when it is first shown; a piece the file says nothing valid about keeps the size the
/// window is built with. A named widget that is missing or of another kind is left alone.
class RememberedLayout : public QObject {
    Q_OBJECT
public:
    /// Restores what the store holds for window, which is built and not yet shown.
    RememberedLayout(QWidget *window, std::span<const RememberedPiece> pieces, LayoutStore store);

    /// True when the file gave the window a geometry or state of its own, which its first show keeps.
    bool windowRestored() const { return m_windowRestored; }
    /// Writes the layout as it is now; pieces never shown keep what the file said. Throws std::runtime_error.
    void save() const;
    /// Brings back the sizes the window is built with and forgets the file. Throws std::runtime_error.
    void restoreBuiltSizes();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Piece {
        QString key;
        const PieceKind *kind;
        QWidget *widget;
        QJsonValue stored;    ///< from the file; undefined once forgotten or when it had none
        QJsonValue built;     ///< as built, read when the piece settles
        bool settled = false;
    };
    void settle(Piece &piece);

    LayoutStore m_store;
    std::vector<Piece> m_pieces;
    bool m_windowRestored = false;
};

} // namespace brevio
