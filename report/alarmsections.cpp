/*
 * Declares the fixed sections of an alarm description as constants: each names its chain, the
 * parameters it binds from the row it comes from, the columns it shows with their width shares,
 * and the text for an empty result. The initializers follow AlarmSection's field order, so layout,
 * upper, titleField and perRow appear only where they differ from the defaults. Documents run the
 * document history once for each document they find, and the rule runs both alert lists for its
 * row.
 */
#include "report/alarmsections.h"

namespace brevio::report {

namespace {

using S = Source;

// The parameter comes from the event row; the narrow shares fit short numbers such as sequences
// and times.
const AlarmSection responses = {
    "Respostas automáticas", "RespAutomatica", {{"CDMONITEVT", "CDMONITEVT", S::Integer}},
    {{"DTEXEC", "Dt. execução do RA", 1.4}, {"DTINCL", "Dt. inclusão do RA", 1.4}, {"DSPROCESP", "Processo especial", 1.4},
     {"SITUACAO", "Situação", 1.4}, {"DSEVENTO", "Evento", 1.4}, {"DSCMD", "Comando", 1.4}, {"NRSEQ", "Seq.", 0.5},
     {"NRSUBSEQ", "Sub seq.", 0.6}, {"DTALTER", "Dt. alteração R.A.", 1.4}, {"NRTEMPO", "Tempo", 0.6},
     {"DSTPALVO", "Tipo de alvo", 1.2}, {"DSNOMEREGRA", "Regra de GR", 1.4}},
    "Nenhuma resposta automática executada."};

// Run only as a follower of documents: CDDOC comes from each document row, and NRDOC of that row
// fills the title's %1.
const AlarmSection checkpoints = {
    "Histórico do documento %1", "CheckPointDoc", {{"CDDOC", "CDDOC", S::Integer}},
    {{"DSCAMPO", "Tipo", 2}, {"DATA", "Dt. inclusão", 1}, {"DSTIPO", "Local", 2}, {"DSOPERADOR", "Operador", 1.5}},
    "Nenhum registro no histórico do documento.", Layout::Rows, true, "NRDOC"};

// Its five parameters come from the event row; checkpoints then runs once per document found.
const AlarmSection documents = {
    "Documentos encontrados no evento", "DocumentosEncontrados",
    {{"CDCLI", "CDCLI", S::Integer}, {"CDALVO", "CDALVO", S::Integer}, {"VLLAT", "VLLAT", S::Float},
     {"VLLONG", "VLLONG", S::Float}, {"CDVIAG", "CDVIAG", S::Integer}},
    {{"NRDOC", "Documento", 1.2}, {"DESTINATARIO", "Destinatário", 2}, {"VLLAT", "Latitude de inclusão", 1},
     {"VLLONG", "Longitude de inclusão", 1}, {"DISTANCIA", "Distância", 0.8}, {"DTCHEGADACLI", "Dt. chegada", 1.2},
     {"DTINICARREG", "Dt. ini. carreg", 1.2}, {"DTFIMCARREG", "Dt. fim carreg", 1.2}, {"DTSAIDACLI", "Dt. saída", 1.2}},
    "Nenhum documento encontrado perto do evento.", Layout::Rows, true, nullptr, {&checkpoints}};

const AlarmSection writeOffs = {
    "O que ocorreu neste evento?", "OcorreuBaixa",
    {{"CDVIAG", "CDVIAG", S::Integer}, {"DTPOS", "DTPOS", S::DateTime}},
    {{"NRDOC", "Documento", 1.2}, {"ALVO", "Alvo", 1.6}, {"DSEVENTOOCORRIDO", "Evento ocorrido", 3},
     {"DTPOS", "Dt. posição", 1.2}, {"VLLAT", "Latitude", 0.9}, {"VLLONG", "Longitude", 0.9}, {"VLRAIO", "Raio", 0.6}},
    "Nenhuma baixa de documento registrada no momento do evento."};

// Parameter names are in mixed case here; they are matched without regard to case.
const AlarmSection target = {
    "Alvo", "Alvo", {{"cdCli", "CDCLI", S::Integer}, {"cdAlvo", "CDALVO", S::Integer}},
    {{"NOMEALVO", "Alvo", 2}, {"DSTPALVO", "Tipo", 1.5}, {"DTALTER", "Dt. alteração", 1.2}, {"VLLAT", "Latitude", 1},
     {"VLLONG", "Longitude", 1}, {"VLRAIO", "Raio", 0.7}},
    "Evento sem alvo cadastrado."};

// FLENTSAI is bound from the event's CDEVENTO as EntSai, so 3002 gives 0 and any other code gives
// 1.
const AlarmSection suppressed = {
    "Não gerar alerta(s) no alvo", "NGAAlvo",
    {{"CDCLI", "CDCLI", S::Integer}, {"CDTPALVO", "CDTPALVO", S::Integer}, {"FLENTSAI", "CDEVENTO", S::EntSai}},
    {{"DSTIPONCONF", "Não gerar alerta(s)", 1}},
    "Nenhum tipo de alerta suprimido para o alvo."};

// Run only for the rule's row, with the row's text of alerts as its single parameter.
const AlarmSection riskAreaAlerts = {
    "Não gerar alerta(s) - Dentro da área de risco", "NaoGerarAlertaARisco",
    {{"dsNaoGerarAlerta", "DSNAOGERARALERTAARISCO", S::Text}}, {{"DSTIPONCONF", "Alerta", 1}},
    "Nenhum tipo de alerta."};

const AlarmSection normalAreaAlerts = {
    "Não gerar alerta(s) - Fora da área de risco", "NaoGerarAlerta",
    {{"dsNaoGerarAlerta", "DSNAOGERARALERTAS", S::Text}}, {{"DSTIPONCONF", "Alerta", 1}},
    "Nenhum tipo de alerta."};

} // namespace

const std::vector<const AlarmSection *> &alarmSections()
{
    // Built on the first call, after ruleItems() has given its columns, so its start does not hang
    // on the order in which statics of other files are made.
    static const AlarmSection rule = {
        "Regra de GR em vigor no momento do evento", "Regra",
        {{"cdViag", "CDVIAG", S::Integer}, {"dtEvt", "DTEVT", S::DateTime}}, ruleItems(),
        "Nenhuma regra de GR encontrada para a viagem nesse momento.", Layout::Pairs, true, nullptr,
        {&riskAreaAlerts, &normalAreaAlerts}};
    // The alarm's tables come in this order; checkpoints and the two alert lists appear only after
    // the section that runs them.
    static const std::vector<const AlarmSection *> sections = {&responses, &documents, &writeOffs, &target, &suppressed,
                                                               &rule};
    return sections;
}

} // namespace brevio::report
