#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QMenu;
class QTableView;

namespace brevio {

/// Asks the operator where to save an export: parent, the dialog's title, a suggested file name and
/// the name filter; an empty answer cancels.
using ExportPathAsker = std::function<QString(QWidget *parent, const QString &title, const QString &suggested,
                                              const QString &filter)>;

/// Replaces the save dialog of every grid's export (tests answer without a dialog); an empty asker
/// brings back the platform's dialog.
void setExportPathAsker(ExportPathAsker asker);

/// Asks where to save a file that the operator exports: through the asker installed, else with the Portuguese save
/// dialog opening on the operator's documents folder, which gives a name typed bare the suggested name's suffix.
/// The path as answered, or empty when the operator cancels.
QString askExportPath(QWidget *parent, const QString &title, const QString &suggested, const QString &filter);

/// Every grid's context menu and its keys: "Copiar" (Ctrl+C), "Copiar com cabeçalhos" (Ctrl+Shift+C),
/// "Selecionar tudo" (Ctrl+A), "Filtrar…" (Ctrl+F), "Exportar para CSV…" and "Exportar para Excel…". The menu is the
/// view's name followed by "Menu"; its actions are named after their job (actCopiar, …).
class GridActions : public QObject {
    Q_OBJECT
public:
    /// openFilter answers Ctrl+F ("Filtrar…").
    GridActions(QTableView *view, std::function<void()> openFilter);
    QMenu *menu() const { return m_menu; }

    void copy(bool withCaptions) const;
    void selectAll() const;
    void exportTo(bool excel) const;
    void openFilter() const { m_openFilter(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableView *m_view;
    QMenu *m_menu;
    std::function<void()> m_openFilter;
};

} // namespace brevio
