#include "data/chains.h"
#include "data/connection.h"
#include "details/writeofffields.h"
#include "search/eventlist.h"
#include "sim/demo/demo.h"
#include "sim/server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brevio::test {
namespace {

QStringList numbers(const TVantClientDataSet &ds)
{
    QStringList out;
    for (int row = 0; row < ds.recordCount(); ++row)
        out << ds.valueAt(row, ds.fieldIndex(QStringLiteral("NRDOC"))).toString();
    return out;
}

// The delivery and stop events of the demo's trip 1001, read as the event list gives them and sent back as the
// detail rules send them: each write-off stamped at an event's position time is found by that event.
TEST(WriteOffDemo, EachDeliveryEventFindsItsDocumentsAndWriteOffs)
{
    QTemporaryDir demo;
    sim::writeDemo(demo.path());
    sim::Server server(demo.path());
    Connection connection;
    connection.setLogin(QStringLiteral("127.0.0.1,%1").arg(server.port()), QStringLiteral("brevio"),
                        QStringLiteral("Araucaria-2024"), QStringLiteral("centro"));
    connection.connect();
    Chains chains(&connection);
    TVantClientDataSet *events = chains.dataSet(QStringLiteral("Principal"));
    TVantClientDataSet *documents = chains.dataSet(QStringLiteral("DocumentosEncontrados"));
    TVantClientDataSet *writeOffs = chains.dataSet(QStringLiteral("OcorreuBaixa"));
    events->setFields(eventFields());
    documents->setFields(documentosEncontradosFields());
    writeOffs->setFields(ocorreuBaixaFields());
    events->paramByName(QStringLiteral("cdViag")).setAsString(QStringLiteral("1001"));
    events->open();

    struct Case {
        const char *event;
        int msec;
        QStringList documents, writeOffs;
    };
    const Case cases[] = {
        // Inside the site's square: its own document and one on the edge; not the one just outside, the cancelled
        // one, the one of no situation nor the next trip's. The two identical write-offs appear once.
        {"Chegada no destino", 3, {"NF 30765458", "NF 29460797"}, {"NF 30765458"}},
        {"Parada programada", 7, {"NF 22077594"}, {"NF 22077594"}},
        {"Fim de viagem", 0, {"NF 30765458", "NF 29460797"}, {"NF 30765458"}},
        {"Entrada em alvo", 0, {"NF 30765458", "NF 29460797"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.event);
        events->first();
        while (events->fieldByName(QStringLiteral("DSEVENTO")).asString() != QLatin1String(c.event))
            events->next();
        EXPECT_EQ(events->fieldByName(QStringLiteral("DTPOS")).value().toDateTime().time().msec(), c.msec);

        documents->close();
        documents->paramByName(QStringLiteral("CDCLI")).setAsInteger(events->IntValue[QStringLiteral("CDCLI")]);
        documents->paramByName(QStringLiteral("CDALVO")).setAsInteger(events->IntValue[QStringLiteral("CDALVO")]);
        documents->paramByName(QStringLiteral("VLLAT")).setAsFloat(events->FloatValue[QStringLiteral("VLLAT")]);
        documents->paramByName(QStringLiteral("VLLONG")).setAsFloat(events->FloatValue[QStringLiteral("VLLONG")]);
        documents->paramByName(QStringLiteral("CDVIAG")).setAsInteger(events->IntValue[QStringLiteral("CDVIAG")]);
        documents->open();
        EXPECT_EQ(numbers(*documents), c.documents);

        writeOffs->close();
        writeOffs->paramByName(QStringLiteral("CDVIAG")).setAsInteger(events->IntValue[QStringLiteral("CDVIAG")]);
        writeOffs->paramByName(QStringLiteral("DTPOS")).setAsDateTime(events->DateTimeValue[QStringLiteral("DTPOS")]);
        writeOffs->open();
        EXPECT_EQ(numbers(*writeOffs), c.writeOffs);
    }
}

} // namespace
} // namespace brevio::test
