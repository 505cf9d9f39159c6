/*
 * Static tables for the trip history screen: the field definitions, the grid columns with their
 * width shares, the kind check boxes with their parameters and places, the order in which the
 * parameters are set, and the captions of the command states. Each function builds its table once
 * in a function-local static and returns a reference or a span to it, so callers can keep them for
 * the whole run.
 */
#include "history/historyfields.h"

namespace brevio {

const FieldDefs &historyFields()
{
    using T = FieldType;
    // The entries' order is the history's declared order, which the header promises to callers.
    static const FieldDefs fields = {
        {"DTEVENTO", T::DateTime, 0, QStringLiteral("Dt. Check")},
        {"DSDESC", T::Text, 1000, QStringLiteral("Descrição")},
        {"CDHIST", T::Integer},
        {"DSTPEVENTO", T::Text, 20, QStringLiteral("Tipo")},
        {"DSLONG", T::Memo, 0, QStringLiteral("Descrição longa")},
        {"DTCRIACAO", T::DateTime, 0, QStringLiteral("Dt. criação")},
        {"DTENVIADO", T::DateTime, 0, QStringLiteral("Dt. envio")},
        {"DTRECEB", T::DateTime, 0, QStringLiteral("Dt. recebimento")},
        {"DTLIDO", T::DateTime, 0, QStringLiteral("Dt. leitura")},
        {"DTCONF", T::DateTime, 0, QStringLiteral("Dt. alerta")},
        {"CDOP", T::Integer},
        {"VLLAT", T::Float, 0, QStringLiteral("Latitude")},
        {"VLLONG", T::Float, 0, QStringLiteral("Longitude")},
        {"DSVLLAT", T::Text, 15},
        {"DSVLLONG", T::Text, 15},
        {"FLIGNICAO", T::Integer, 0, QStringLiteral("Ignição")},
        {"CDOPINCL", T::Integer},
        {"DTINCL", T::DateTime},
        {"CDOPBAIXA", T::Integer},
        {"DTBAIXA", T::DateTime, 0, QStringLiteral("Dt. baixa")},
        {"DSOPINCL", T::Text, 50, QStringLiteral("Op. inclusão")},
        {"DSOPBAIXA", T::Text, 50, QStringLiteral("Op. baixa")},
        {"CDNCONF", T::Integer},
        {"DTPOS", T::DateTime, 0, QStringLiteral("Dt. posição")},
        {"FLSITUACAO", T::SmallInt, 0, QStringLiteral("Situação")},
        {"CDVIAG", T::Integer, 0, QStringLiteral("Viagem")},
        {"CDMONIT", T::Integer, 0, QStringLiteral("Monitoração")},
        {"DSTIPOMONITORACAO", T::Text, 16, QStringLiteral("Status monitoração")},
        {"CDTPNCONF", T::Integer},
    };
    return fields;
}

std::span<const ShareColumn> historyColumns()
{
    // The shares add up to 357, so DSDESC's 191 takes about 54% of the grid's width.
    static constexpr ShareColumn columns[] = {
        {"cxGridDBTableView1DTEVENTO", "DTEVENTO", 49},
        {"cxGridDBTableView1DSTPEVENTO", "DSTPEVENTO", 49},
        {"cxGridDBTableView1DSDESC", "DSDESC", 191},
        {"cxGridDBTableView1CDVIAG", "CDVIAG", 35},
        {"cxGridDBTableView1Column1", "DSTIPOMONITORACAO", 33},
    };
    return columns;
}

std::span<const KindBox> kindBoxes()
{
    // The row and column fields place the boxes in two rows of three columns; only NC's does not
    // count for enabling the search, and Posições, Alertas and NC's start unchecked.
    static constexpr KindBox boxes[] = {
        {"ckbPosicoes", "Posições", false, "FLPOSICAO", true, 0, 0},
        {"ckbMensagens", "Mensagens", true, "FLMENSAGEM", true, 1, 0},
        {"ckbCheckPoint", "Check Point", true, "FLCHECKPOINT", true, 0, 1},
        {"ckbComandos", "Comandos", true, "FLCOMANDO", true, 1, 1},
        {"ckbAlertas", "Alertas", false, "FLALERTA", true, 0, 2},
        {"ckbNC", "NC's", false, "FLNC", false, 1, 2},
    };
    return boxes;
}

std::span<const char *const> kindParameterOrder()
{
    // This order differs from tab order: FLMENSAGEM is second among the boxes but fourth here.
    static constexpr const char *order[] = {"FLPOSICAO", "FLCHECKPOINT", "FLALERTA", "FLMENSAGEM", "FLCOMANDO", "FLNC"};
    return order;
}

std::span<const char *const> commandStates()
{
    // The index is the FLSITUACAO value: 0 selects "A enviar" and 5 selects "Cancelada".
    static constexpr const char *states[] = {"A enviar", "Enviado", "Aguardando confirmação", "Confirmado", "Erro", "Cancelada"};
    return states;
}

} // namespace brevio
