#include "grid/exportnames.h"

#include "data/clientdataset.h"
#include "data/datasetmodel.h"

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <array>

namespace brevio {

namespace {

constexpr int sheetNameMax = 31;

/// What a result set was searched with, in the first form whose parameters all hold a value.
struct SubjectForm {
    const char *text;
    std::array<const char *, 3> params; ///< nullptr past the last
};

const SubjectForm subjectForms[] = {
    {"Viagem %1", {"cdViag", nullptr, nullptr}},
    {"Placa %1 de %2 a %3", {"nrPlaca", "dtIni", "dtFim"}},
};

/// A parameter's value as a file name may show it: dates that travel as "2026-11-01 00:00:00" as 01-11-2026.
QString paramText(const Param &param)
{
    const QString text = param.value().toString().trimmed();
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : text;
}

QString subjectOf(const TVantClientDataSet &searched)
{
    const ParamList &params = searched.params();
    for (const SubjectForm &form : subjectForms) {
        QString text = QString::fromUtf8(form.text);
        bool complete = true;
        for (const char *name : form.params) {
            if (!name)
                break;
            const Param *param = params.find(QLatin1String(name));
            complete = param && !param->isNull() && !paramText(*param).isEmpty();
            if (!complete)
                break;
            text = text.arg(paramText(*param));
        }
        if (complete)
            return text;
    }
    return {};
}

/// The parts that are there, joined into a name that any file system takes.
QString fileNameOf(const QStringList &parts)
{
    static const QRegularExpression refused(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QStringList present;
    for (const QString &part : parts)
        if (!part.isEmpty())
            present << part;
    const QString name = present.join(QStringLiteral(" - ")).replace(refused, QStringLiteral("-")).simplified();
    return name.isEmpty() ? QStringLiteral("Brevio") : name;
}

} // namespace

QString gridCaption(const QWidget &view)
{
    for (const QLabel *label : view.window()->findChildren<QLabel *>())
        if (label->buddy() == &view)
            return label->text().remove(QLatin1Char('&'));
    for (const QWidget *w = view.parentWidget(); w; w = w->parentWidget()) {
        if (const auto *box = qobject_cast<const QGroupBox *>(w); box && !box->title().isEmpty())
            return box->title().remove(QLatin1Char('&'));
        const QWidget *stack = w->parentWidget();
        const auto *tabs = stack && qobject_cast<const QStackedWidget *>(stack)
                               ? qobject_cast<const QTabWidget *>(stack->parentWidget())
                               : nullptr;
        if (tabs && tabs->indexOf(const_cast<QWidget *>(w)) >= 0)
            return tabs->tabText(tabs->indexOf(const_cast<QWidget *>(w))).remove(QLatin1Char('&'));
    }
    return {};
}

QString sheetName(const QString &caption)
{
    static const QRegularExpression refused(QStringLiteral("[\\[\\]:*?/\\\\]"));
    const QString name = QString(caption).replace(refused, QStringLiteral("-")).simplified().left(sheetNameMax).trimmed();
    return name.isEmpty() ? QStringLiteral("Planilha1") : name;
}

QString searchFileName(const TVantClientDataSet &searched, const QString &caption)
{
    return fileNameOf({subjectOf(searched), caption});
}

QString exportFileName(const QTableView &view)
{
    const DataSetModel *model = DataSetModel::behind(view.model());
    return fileNameOf({model ? subjectOf(*model->dataSet()) : QString(), gridCaption(view)});
}

} // namespace brevio
