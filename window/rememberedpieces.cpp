/*
 * Lists the layout pieces the window remembers. Three fixed names are each bound to a kind of
 * piece. Then each GridView under the window adds one column piece, named after its inner view's
 * object name.
 */
#include "window/rememberedpieces.h"

#include "grid/gridview.h"
#include "layout/layoutpieces.h"

#include <QTableView>

namespace brevio {

namespace {
struct NamedPiece {
    const char *name;
    // A reference, so every entry points at the shared kind object whose address the pieces keep.
    const PieceKind &kind;
};

const NamedPiece namedPieces[] = {
    {"frmBrevio", windowGeometry},
    {"Splitter1", splitterSizes},
    {"grdDocumentosEncontrados", splitterSizes},
};
} // namespace

std::vector<RememberedPiece> rememberedPieces(const QWidget &window)
{
    std::vector<RememberedPiece> pieces;
    for (const NamedPiece &piece : namedPieces)
        pieces.push_back({QLatin1String(piece.name), &piece.kind});
    for (const GridView *grid : window.findChildren<GridView *>())
        pieces.push_back({grid->view()->objectName(), &gridColumns});
    return pieces;
}

} // namespace brevio
