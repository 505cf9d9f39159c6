/*
 * Seeds the alert-type table TIPONCONF with a fixed list of forty codes, each with a description
 * and a class. writeDemoAlertTypes prepares one insert statement and reuses it for every entry: it
 * binds the entry, steps, and resets before the next one. Rows whose key is already present are
 * skipped by OR IGNORE rather than failing, and any other step error finalizes the statement and
 * throws.
 */
#include "sim/demodata.h"

#include <sqlite3.h>
#include <stdexcept>

namespace brevio::sim {

namespace {
// Each entry becomes one TIPONCONF row: code goes to CDTPNCONF, description to DSTIPONCONF and
// classe to CDCLASSENCONF.
struct AlertType { int code; const char *description; int classe; };

// Codes 1 to 25 are alerts of classes below 100; codes 26 to 40 are non-conformities of classes 100 to 199.
constexpr AlertType alertTypes[] = {
    {1, "Parada não programada", 10}, {2, "Desvio de rota", 10}, {3, "Perda de sinal", 20},
    {4, "Excesso de velocidade", 30}, {5, "Tempo de parada excedido", 10}, {6, "Ignição desligada fora de alvo", 40},
    {7, "Bateria desconectada", 20}, {8, "Antena de GPS desconectada", 20}, {9, "Posição em atraso", 20},
    {10, "Entrada em área de risco", 50}, {11, "Saída de área de risco", 50}, {12, "Parada em área de risco", 50},
    {13, "Velocidade acima do permitido em chuva", 30}, {14, "Direção noturna fora do horário", 60},
    {15, "Engate de carreta", 70}, {16, "Desengate de carreta", 70}, {17, "Temperatura do baú fora da faixa", 80},
    {18, "Motorista sem login no teclado", 60}, {19, "Jornada de direção excedida", 60},
    {20, "Parada em posto não homologado", 50}, {21, "Atraso na saída do cliente", 40},
    {22, "Atraso na chegada ao destino", 40}, {23, "Permanência excedida no cliente", 40},
    {24, "Rota não iniciada", 90}, {25, "Viagem sem espelhamento", 90},
    {26, "Abertura de porta do baú fora de alvo", 100}, {27, "Botão de pânico acionado", 110},
    {28, "Motorista não atendeu o contato", 120}, {29, "Documentação da carga irregular", 130},
    {30, "Lacre do baú violado", 140}, {31, "Parada em local proibido pela regra", 150},
    {32, "Troca de motorista não informada", 120}, {33, "Carona não autorizada", 160},
    {34, "Desvio para rota de risco", 150}, {35, "Sensor de painel violado", 140}, {36, "Teclado desconectado", 170},
    {37, "Senha de coação digitada", 110}, {38, "Carga sem escolta em trecho exigido", 180},
    {39, "Pernoite fora de ponto de apoio", 190}, {40, "Isca de carga sem sinal", 199},
};
} // namespace

void writeDemoAlertTypes(sqlite3 *db)
{
    // OR IGNORE: the alert-type table may already be written by whoever else declares the same rows.
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO TIPONCONF (CDTPNCONF, DSTIPONCONF, CDCLASSENCONF) VALUES (?1, ?2, ?3)",
                           -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    for (const AlertType &t : alertTypes) {
        sqlite3_bind_int(stmt, 1, t.code);
        // SQLITE_STATIC suits these descriptions because they are string literals that outlive the
        // statement, so SQLite need not copy them.
        sqlite3_bind_text(stmt, 2, t.description, -1, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 3, t.classe);
        const int rc = sqlite3_step(stmt);
        // Resetting before the check lets the same statement take the next entry's bindings. An OR
        // IGNORE skip still ends in SQLITE_DONE.
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) {
            // Finalizing before throwing keeps the prepared statement from outliving the failed
            // call.
            sqlite3_finalize(stmt);
            throw std::runtime_error(sqlite3_errmsg(db));
        }
    }
    sqlite3_finalize(stmt);
}

} // namespace brevio::sim
