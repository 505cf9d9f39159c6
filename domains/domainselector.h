#pragma once
#include <QVariant>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QToolButton;

namespace brevio {

class Connection;
class TVantClientDataSet;

/// The top bar's domain selector: the catalogue's domains in a list and the action that moves the
/// connection to the one chosen. Its parts stand where the design puts them from the bar's x = 410.
class DomainSelector : public QWidget {
    Q_OBJECT
public:
    DomainSelector(Connection &scnPrincipal, TVantClientDataSet *cdsDominio, QWidget *parent);

    QComboBox *selector() const { return cmbDominios; }
    /// The button that switches to the domain selected.
    QToolButton *switchButton() const { return cxButton1; }
    /// The selector in the bar's focus order.
    QList<QWidget *> focusOrder() const;

    /// Reads the catalogue and selects domain 1; the connection stays on the configuration file's database.
    void SelectStartDomain();
    /// Selects the entry shown as name, letter case aside, as a pick in the list would; false when there is none.
    bool ChooseDomain(const QString &name);

signals:
    /// The current domain's name, each time it is shown anew.
    void currentDomainShown(const QString &name);
    /// The connection now serves the chosen domain.
    void domainSwitched();
    /// The connection is lost: the program cannot go on.
    void switchFailed();

private:
    void ShowCurrentDomain();
    void actTrocarDominioExecute();

    Connection &scnPrincipal;
    TVantClientDataSet *cdsDominio;
    QAction *actTrocarDominio = nullptr;
    QLabel *lblDominios = nullptr;
    QComboBox *cmbDominios = nullptr;
    QToolButton *cxButton1 = nullptr;
    QVariant m_shownKey;  ///< the domain in use, which a cancelled switch selects again
    QString m_shownName;
};

} // namespace brevio
