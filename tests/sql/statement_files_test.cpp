#include "sql/statement.h"
#include <gtest/gtest.h>

using namespace brevio::sql;

namespace {
// Each statement's markers, in the order its chain declares and binds the parameters.
// The catalogue statement uses none of its chain's four parameters.
struct Chain { const char *root; QStringList parameters; };
const Chain chains[] = {
    {"Dominio", {}},
    {"Principal", {"cdViag", "nrPlaca", "dtIni", "dtFim"}},
    {"RespAutomatica", {"CDMONITEVT"}},
    {"DocumentosEncontrados", {"CDCLI", "CDALVO", "VLLAT", "VLLONG", "CDVIAG"}},
    {"CheckPointDoc", {"CDDOC"}},
    {"OcorreuBaixa", {"CDVIAG", "DTPOS"}},
    {"Alvo", {"cdCli", "cdAlvo"}},
    {"NGAAlvo", {"CDCLI", "FLENTSAI", "CDTPALVO"}},
    {"AcessVeic", {"cdVeic"}},
    {"CheckPoint", {"cdViag", "nrPlaca", "dtIni", "dtFim", "FLPOSICAO", "FLCHECKPOINT", "FLALERTA",
                    "FLMENSAGEM", "FLCOMANDO", "FLNC"}},
    {"Regra", {"cdViag", "dtEvt"}},
    {"NaoGerarAlertaARisco", {"dsNaoGerarAlerta"}},
    {"NaoGerarAlerta", {"dsNaoGerarAlerta"}},
};
} // namespace

TEST(StatementFiles, MarkersFollowTheDeclaredParameters)
{
    for (const auto &chain : chains) {
        const auto markers = toPositional(statementText(QString::fromUtf8(chain.root)), false).markers;
        ASSERT_EQ(markers.size(), chain.parameters.size()) << chain.root << ": " << markers.join(u',').toStdString();
        for (qsizetype i = 0; i < markers.size(); ++i)
            EXPECT_EQ(markers[i].compare(chain.parameters[i], Qt::CaseInsensitive), 0)
                << chain.root << " marker " << i + 1 << ": " << markers[i].toStdString();
    }
}

TEST(StatementFiles, AreUtf8WithLineFeeds)
{
    // A CR or a mangled accent would make the text differ from what the server recognises.
    for (const auto &chain : chains) {
        const QString text = statementText(QString::fromUtf8(chain.root));
        EXPECT_FALSE(text.contains(u'\r')) << chain.root;
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << chain.root;
    }
    EXPECT_TRUE(statementText(QStringLiteral("RespAutomatica")).contains(QStringLiteral("'GENÉRICA'")));
    EXPECT_TRUE(statementText(QStringLiteral("CheckPoint")).contains(QStringLiteral("'MONIT. HISTÓRICO'")));
}
