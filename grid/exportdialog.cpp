#include "grid/exportdialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace brevio {

namespace {

/// Kinds that the toolkit's file list names in English whatever the translation loaded.
struct KindText {
    const char *english;
    const char *portuguese;
};

const KindText kindTexts[] = {
    {"Folder", "Pasta"},
    {"Drive", "Unidade"},
    {"File", "Arquivo"},
};

/// The folder list of the dialog in the operator's language: its kinds, and its dates in the program's locale
/// rather than the system's.
class PortugueseFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant shown = QIdentityProxyModel::data(index, role);
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return shown;
        if (index.column() == dateColumn)
            return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
        if (index.column() == kindColumn)
            for (const KindText &kind : kindTexts)
                if (shown.toString() == QLatin1String(kind.english))
                    return QString::fromUtf8(kind.portuguese);
        return shown;
    }

private:
    static constexpr int kindColumn = 2;
    static constexpr int dateColumn = 3;
};

} // namespace

QString askSavePath(QWidget *parent, const QString &title, const QString &suggestedPath, const QString &filter)
{
    // A folder the user never made (no Documents yet) would leave its path in the name box, read relative to
    // whatever folder the dialog falls back to: the dialog opens in the home folder instead.
    const QFileInfo suggested(suggestedPath);
    const QString folder = suggested.absoluteDir().exists() ? suggested.absolutePath() : QDir::homePath();
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setObjectName(QStringLiteral("dlgExportar"));
    // The platform's own dialog would speak the system's language, which need not be the operator's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new PortugueseFileList(&dialog));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds the suffix to a name typed without one before it asks about a file of that name, so that
    // "relatorio" over an existing relatorio.pdf is confirmed like the whole name.
    dialog.setDefaultSuffix(suggested.suffix());
    dialog.selectFile(suggested.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace brevio
