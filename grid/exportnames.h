#pragma once
#include <QString>

class QTableView;
class QWidget;

namespace brevio {

class TVantClientDataSet;

/// The caption of the grid a view belongs to: the text of a label whose buddy it is, else the title of the
/// nearest group box around it, else the text of the tab it lies on; empty when none.
QString gridCaption(const QWidget &view);

/// A worksheet name that spreadsheets accept, from a caption: at most 31 characters and none of []:*?/\,
/// "Planilha1" for an empty caption.
QString sheetName(const QString &caption);

/// The name a file about what searched was searched with is suggested under, without its suffix: the criteria
/// ("Viagem 1001", "Placa ABC1D23 de 01-11-2026 a 30-11-2026") and the caption, joined by " - "; characters that
/// no file name may hold become '-'.
QString searchFileName(const TVantClientDataSet &searched, const QString &caption);

/// The name an export of view is suggested under, without its suffix: the criteria its result set was searched
/// with ("Viagem 1001", "Placa ABC1D23 de 01-11-2026 a 30-11-2026") and the grid's caption, joined by " - ";
/// characters that no file name may hold become '-'.
QString exportFileName(const QTableView &view);

} // namespace brevio
