#pragma once
#include "windowfixture.h"

#include "controls/dateedit.h"
#include "data/clientdataset.h"
#include "sql/statement.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace brevio::test {

/// The main window, active so that keys and focus behave, on a centre whose catalogue holds domain 1.
class SearchTest : public WindowTest {
protected:
    static inline const QStringList validationMessages = {
        QStringLiteral("A viagem ou a placa deve ser informada!"),
        QStringLiteral("A data inicial deve ser preenchida!"),
        QStringLiteral("A data final deve ser preenchida!"),
        QStringLiteral("A data inicial não pode ser maior que a data final!"),
        QStringLiteral("O limite de data é 31 dias!"),
        QStringLiteral("O número da viagem não pode passar de 2147483647!"),
    };
    static inline const QString noEvents = QStringLiteral("Não foi encontrado dados com os critérios de pesquisa.");

    /// Starts a window; a second call starts a fresh one on the same centre.
    void start(bool withDomainOne = true)
    {
        if (!m_catalogued)
            addDomain(withDomainOne ? 1 : 2, QStringLiteral("Araucaria"), configDatabase, configLogin, configPassword);
        m_catalogued = true;
        startWindow();
        ASSERT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
    }

    QLineEdit *trip() const { return find<QLineEdit>(QStringLiteral("edtViagem")); }
    QLineEdit *plate() const { return find<QLineEdit>(QStringLiteral("edtVeiculo")); }
    DateEdit *startDate() const { return find<DateEdit>(QStringLiteral("edtDataInicial")); }
    DateEdit *endDate() const { return find<DateEdit>(QStringLiteral("edtDataFinal")); }
    QTabWidget *detailTabs() const { return find<QTabWidget>(QStringLiteral("pgcPrincipal")); }
    TVantClientDataSet *events() const { return find<TVantClientDataSet>(QStringLiteral("cdsPrincipal")); }

    /// Clicks into the editor and types text there, key by key.
    void type(QWidget *editor, const QString &text)
    {
        activate();
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(4, editor->height() / 2));
        ASSERT_TRUE(editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    /// Types the criteria the operator would; dates as their digits, day, month and year.
    void enter(const QString &tripText, const QString &plateText = {}, const QDate &from = {}, const QDate &to = {})
    {
        if (!tripText.isEmpty())
            type(trip(), tripText);
        if (!plateText.isEmpty())
            type(plate(), plateText);
        for (auto [editor, date] : {std::pair{startDate(), from}, std::pair{endDate(), to}})
            if (date.isValid())
                type(editor, date.toString(QStringLiteral("ddMMyyyy")));
    }
    /// Enter in the focused editor: the search of the tab shown.
    void pressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

    /// The event list statements that reached the server.
    std::vector<sim::Received> searches() const
    {
        const QString eventsStatement = sql::toPositional(sql::statementText(QStringLiteral("Principal")), true).text;
        std::vector<sim::Received> found;
        for (const sim::Received &r : server->received())
            if (r.text == eventsStatement)
                found.push_back(r);
        return found;
    }

private:
    bool m_catalogued = false;
};

} // namespace brevio::test
