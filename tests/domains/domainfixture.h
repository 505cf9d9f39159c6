#pragma once
#include "windowfixture.h"

#include "data/clientdataset.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace brevio::test {

/// The main window started, active, on a centre whose catalogue holds the given domains.
class DomainTest : public WindowTest {
protected:
    static inline const QString checkPointStatement = QStringLiteral("EXEC SILSPCHECKPOINTDOCUMENTO @P1");

    TVantClientDataSet *dataSet(const char *name) const { return find<TVantClientDataSet>(QLatin1String(name)); }
    int currentDomain() const { return dataSet("cdsDominio")->GetIntValue(QStringLiteral("CDDOMINIO")); }
    QComboBox *selector() const { return find<QComboBox>(QStringLiteral("cmbDominios")); }
    QString label() const { return find<QLabel>(QStringLiteral("lblDominioAtual"))->text(); }
    /// The databases on which a statement arrived since the last clearReceived(), each named once.
    std::string databasesOf(const QString &statement) const
    {
        QStringList databases;
        for (const sim::Received &r : server->received())
            if (r.text == statement)
                databases << r.database;
        databases.removeDuplicates();
        return databases.join(u',').toStdString();
    }
};

} // namespace brevio::test
