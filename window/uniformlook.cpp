/*
 * Walks every descendant widget once and restyles it by type. Styled labels lose their background
 * and frame, and styled group boxes their background. Panels copy their parent's window colour and
 * fill with it. Grids of tag 0 get the template sheet and a navigator counter.
 */
#include "window/frmbrevio.h"

#include "controls/lookwidgets.h"
#include "grid/gridview.h"

namespace brevio {

void TfrmBrevio::ApplyUniformLook()
{
    // Parents come before their children, so a panel copies a colour already settled.
    const auto components = findChildren<QWidget *>();
    for (QWidget *component : components) {
        if (auto *label = qobject_cast<StyledLabel *>(component)) {
            label->setAutoFillBackground(false);
            label->setFrameShape(QFrame::NoFrame);
        }
        if (auto *box = qobject_cast<StyledGroupBox *>(component))
            box->setAutoFillBackground(false);
        if (auto *panel = qobject_cast<Panel *>(component)) {
            QPalette palette = panel->palette();
            palette.setColor(QPalette::Window, panel->parentWidget()->palette().color(QPalette::Window));
            panel->setPalette(palette);
            panel->setAutoFillBackground(true);
        }
        // Grids with any other tag keep their own look.
        if (auto *grid = qobject_cast<GridView *>(component); grid && grid->tag() == 0) {
            grid->useTemplateSheet();
            grid->setNavigatorMask(QStringLiteral("[RecordIndex] de [RecordCount]"));
            grid->setNavigatorVisible(true);
            grid->setIndicatorVisible(false);
        }
    }
}

} // namespace brevio
