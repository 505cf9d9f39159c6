#include "data/chains.h"
#include "sql/statement.h"
#include <gtest/gtest.h>

using namespace brevio;
using sql::statementText;
using sql::toPositional;

// Every marker of a chain's statement finds a declared parameter of its chain (markers are bound by name).
// Only the catalogue's chain declares parameters that its statement does not use.
TEST(StatementFiles, EveryMarkerNamesADeclaredParameterOfItsChain)
{
    for (const ChainDef &chain : chainDefs()) {
        SCOPED_TRACE(chain.root);
        const QStringList markers = toPositional(statementText(QString::fromUtf8(chain.root)), false).markers;
        QStringList unused;
        for (const ParamDecl &p : chain.params)
            if (!markers.contains(QLatin1String(p.name), Qt::CaseInsensitive))
                unused << QLatin1String(p.name);
        for (const QString &marker : markers) {
            const auto declared = std::find_if(chain.params.begin(), chain.params.end(), [&](const ParamDecl &p) {
                return marker.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0;
            });
            EXPECT_NE(declared, chain.params.end()) << "marker :" << marker.toStdString();
        }
        if (qstrcmp(chain.root, "Dominio") == 0)
            EXPECT_EQ(unused.size(), qsizetype(chain.params.size())) << "the catalogue uses none of its parameters";
        else
            EXPECT_TRUE(unused.isEmpty()) << unused.join(u',').toStdString();
    }
}

TEST(StatementFiles, AreUtf8WithLineFeeds)
{
    // A CR or a mangled accent would make the text differ from what the server recognises.
    for (const ChainDef &chain : chainDefs()) {
        const QString text = statementText(QString::fromUtf8(chain.root));
        EXPECT_FALSE(text.contains(u'\r')) << chain.root;
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << chain.root;
    }
    EXPECT_TRUE(statementText(QStringLiteral("RespAutomatica")).contains(QStringLiteral("'GENÉRICA'")));
    EXPECT_TRUE(statementText(QStringLiteral("CheckPoint")).contains(QStringLiteral("'MONIT. HISTÓRICO'")));
}
