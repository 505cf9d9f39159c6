#pragma once
#include <QString>

class QWidget;

namespace brevio {

/// Asks where to save a file, every text of the dialog in Portuguese (labels, buttons, the folder list's
/// captions, kinds and dates); a name typed without a suffix takes the suggested one's. Empty when the operator
/// cancels.
QString askSavePath(QWidget *parent, const QString &title, const QString &suggestedPath, const QString &filter);

} // namespace brevio
