#include "sim/database.h"
#include "sim/demo/demodata.h"
#include "sim/rows.h"

#include <QString>
#include <sqlite3.h>

namespace brevio::sim {

namespace {
struct AlertType { int code; const char *description; int alertClass; };

// Codes 1–25 are alerts (classes below 100), 26–40 non-conformities of the operation (classes 100–199).
// Codes 3 and 25 share a description, as the centre's register has a few such twins.
constexpr AlertType alertTypes[] = {
    {1, "Desvio de rota", 10}, {2, "Parada não programada", 10}, {3, "Perda de sinal", 20},
    {4, "Excesso de velocidade", 30}, {5, "Abertura de porta do baú", 40}, {6, "Botão de pânico acionado", 40},
    {7, "Tempo de parada excedido", 10}, {8, "Ignição desligada fora de alvo", 30}, {9, "Bateria desconectada", 20},
    {10, "Antena GPS violada", 20}, {11, "Desengate de carreta", 40}, {12, "Excesso de velocidade em área de risco", 30},
    {13, "Parada em área de risco", 10}, {14, "Chegada ao destino fora do horário", 50},
    {15, "Saída de alvo sem autorização", 50}, {16, "Entrada em alvo não prevista", 50},
    {17, "Rodando fora do horário permitido", 50}, {18, "Posição de memória", 20}, {19, "Jammer detectado", 20},
    {20, "Temperatura do baú fora da faixa", 60}, {21, "Trava do baú aberta", 40},
    {22, "Motorista não identificado", 60}, {23, "Porta da cabine aberta", 40}, {24, "Painel violado", 40},
    {25, "Perda de sinal", 20},
    {26, "Documentação incompleta", 100}, {27, "Atraso no início de viagem", 110}, {28, "Atraso na entrega", 110},
    {29, "Checkpoint não realizado", 120}, {30, "Comando não respondido", 130}, {31, "Mensagem não tratada", 130},
    {32, "Isca não posicionada", 140}, {33, "Escolta não confirmada", 140}, {34, "Rota não cadastrada", 150},
    {35, "Veículo sem espelhamento", 150}, {36, "Divergência de placa", 160},
    {37, "Motorista com cadastro vencido", 160}, {38, "Parada em local não homologado", 170},
    {39, "Tempo de viagem excedido", 180}, {40, "Comboio desfeito", 190},
};

enum TargetType { CentroDistribuicao = 1, Cliente = 2, Posto = 3 };
enum Kind { Exit = 0, Entry = 1 };

struct TargetAction { int targetType; int kind; int relation; const char *alerts; };

// Every customer gets these actions; the lists keep the blanks, empty pieces and repeated codes that operators type.
// Of two actions for one type and kind, the higher FLTIPORELAC counts.
constexpr TargetAction targetActions[] = {
    {CentroDistribuicao, Entry, 0, "5|21|23"},
    {CentroDistribuicao, Entry, 1, "5| 21 |23||24"},
    {CentroDistribuicao, Exit, 0, "1|2|7|13|"},
    {Cliente, Entry, 0, " 3 |25|14||16|16"},
    {Cliente, Exit, 2, "15|28|8"},
    {Cliente, Exit, 1, "4"},
    {Posto, Entry, 0, "2|7|13|38"},
    {Posto, Exit, 0, "8| 8 |17|"},
};
} // namespace

void writeDemoAlerts(sqlite3 *db, const DemoCentre &centre)
{
    Rows tipoNConf(db, "TIPONCONF", "CDTPNCONF, DSTIPONCONF, CDCLASSENCONF");
    for (const AlertType &t : alertTypes) tipoNConf.add({t.code, QString::fromUtf8(t.description), t.alertClass});

    // Each customer's lists end with a code of its own, so two customers' lists differ.
    Rows alvoAcao(db, "ALVOACAO", "CDALVOACAO, CDCLI, CDTPALVO, FLTPENTSAI, FLTIPORELAC, DSNAOGERARALERTAS");
    int key = centre.keyBase;
    for (size_t customer = 0; customer < centre.customers.size(); ++customer)
        for (const TargetAction &a : targetActions)
            alvoAcao.add({++key, centre.keyBase + 1 + int(customer), a.targetType, a.kind, a.relation,
                          QStringLiteral("%1|%2").arg(QLatin1String(a.alerts)).arg(30 + customer)});

    // The first trip's customer is linked twice to the trip's first target.
    exec(db, QStringLiteral("INSERT INTO ALVOCLIENTE (CDALVO, CDCLI, VLTEMPOMINBAIXADOC) "
                            "SELECT E.CDALVO, V.CDCLI, 45 FROM MONITEVT E JOIN VIAGEM V ON V.CDVIAG = E.CDVIAG "
                            "WHERE E.CDVIAG = %1 AND E.CDALVO IS NOT NULL ORDER BY E.DTEVT LIMIT 1").arg(centre.tripBase));
}

} // namespace brevio::sim
