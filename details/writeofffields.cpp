/*
 * Declares the field lists of the documents found near an event and of the write-offs. It also
 * gives the grid column lists for the documents, for a document's checkpoint rows and for the
 * write-offs. Each function builds its list once and returns it, either by reference to a static
 * or as a span over a constexpr array, so every caller shares one copy. A column entry gives a
 * column name, the field it shows, whether it is shown, whether it is in upper case, and a width.
 */
#include "details/writeofffields.h"

namespace brevio {

const FieldDefs &documentosEncontradosFields()
{
    using T = FieldType;
    static const FieldDefs fields = {
        {"CDPFJ", T::Integer},
        {"DISTANCIA", T::Single, 0, QStringLiteral("Distância")},
        {"CDDOC", T::Integer},
        {"NRDOC", T::Text, 20, QStringLiteral("Documento")},
        {"DTCHEGADACLI", T::DateTime, 0, QStringLiteral("Dt. chegada")},
        {"DTINICARREG", T::DateTime, 0, QStringLiteral("Dt. ini. carreg")},
        {"DTFIMCARREG", T::DateTime, 0, QStringLiteral("Dt. fim carreg")},
        {"DTSAIDACLI", T::DateTime, 0, QStringLiteral("Dt. saída")},
        {"DESTINATARIO", T::Text, 50, QStringLiteral("Destinatário")},
        {"VLLAT", T::Text, 11, QStringLiteral("Latitude de inclusão")},
        {"VLLONG", T::Text, 11, QStringLiteral("Longitude de inclusão")},
    };
    return fields;
}

const FieldDefs &ocorreuBaixaFields()
{
    using T = FieldType;
    // The field names match those in the documents list, but here VLLAT and VLLONG are declared
    // Single rather than Text of 11.
    static const FieldDefs fields = {
        {"NRDOC", T::Text, 20, QStringLiteral("Documento")},
        {"DTPOS", T::DateTime, 0, QStringLiteral("Dt. posição")},
        {"VLRAIO", T::Integer, 0, QStringLiteral("Raio")},
        {"ALVO", T::Text, 50, QStringLiteral("Alvo")},
        {"DSEVENTOOCORRIDO", T::Text, 500, QStringLiteral("Evento ocorrido")},
        {"VLLAT", T::Single, 0, QStringLiteral("Latitude")},
        {"VLLONG", T::Single, 0, QStringLiteral("Longitude")},
    };
    return fields;
}

std::span<const GridColumn> documentosEncontradosColumns()
{
    // name, field, shown, upper, width
    static constexpr GridColumn columns[] = {
        {"gtvDocumentosEncontradosCDPFJ", "CDPFJ", false, true, 0},
        {"gtvDocumentosEncontradosCDDOC", "CDDOC", false, true, 0},
        {"gtvDocumentosEncontradosNRDOC", "NRDOC", true, true, 110},
        {"gtvDocumentosEncontradosDESTINATARIO", "DESTINATARIO", true, true, 260},
        {"gtvDocumentosEncontradosColumn1", "VLLAT", true, false, 125},
        {"gtvDocumentosEncontradosColumn2", "VLLONG", true, false, 130},
        {"gtvDocumentosEncontradosDISTANCIA", "DISTANCIA", true, true, 80},
        {"gtvDocumentosEncontradosDTCHEGADACLI", "DTCHEGADACLI", true, true, 120},
        {"gtvDocumentosEncontradosDTINICARREG", "DTINICARREG", true, true, 120},
        {"gtvDocumentosEncontradosDTFIMCARREG", "DTFIMCARREG", true, true, 120},
        {"gtvDocumentosEncontradosDTSAIDACLI", "DTSAIDACLI", true, true, 120},
    };
    return columns;
}

std::span<const GridColumn> eventosDocColumns()
{
    // The shown columns share the view's width, which the page hands out.
    static constexpr GridColumn columns[] = {
        {"gtvEventosDocID", "ID", false, true, 0},
        {"gtvEventosDocDSCAMPO", "DSCAMPO", true, true, 0},
        {"gtvEventosDocDATA", "DATA", true, true, 0},
        {"gtvEventosDocDSTIPO", "DSTIPO", true, true, 0},
        {"gtvEventosDocDSOPERADOR", "DSOPERADOR", true, true, 0},
        {"gtvEventosDocCDDOC", "CDDOC", false, true, 0},
        {"gtvEventosDocNRCONTROLECLIENTE1", "NRCONTROLECLIENTE1", false, true, 0},
        {"gtvEventosDocNRCONTROLECLIENTE2", "NRCONTROLECLIENTE2", false, true, 0},
        {"gtvEventosDocNRCONTROLECLIENTE3", "NRCONTROLECLIENTE3", false, true, 0},
        {"gtvEventosDocNRCONTROLECLIENTE4", "NRCONTROLECLIENTE4", false, true, 0},
        {"gtvEventosDocNRCONTROLECLIENTE5", "NRCONTROLECLIENTE5", false, true, 0},
        {"gtvEventosDocNRCONTROLECLIENTE6", "NRCONTROLECLIENTE6", false, true, 0},
        {"gtvEventosDocDSULTTRATATIVA", "DSULTTRATATIVA", false, true, 0},
    };
    return columns;
}

std::span<const GridColumn> ocorrenciaBaixaColumns()
{
    // Shared widths, as for the checkpoint rows.
    static constexpr GridColumn columns[] = {
        {"gtvOcorrenciaBaixaNRDOC", "NRDOC", true, true, 0},
        {"gtvOcorrenciaBaixaALVO", "ALVO", true, true, 0},
        {"gtvOcorrenciaBaixaDSEVENTOOCORRIDO", "DSEVENTOOCORRIDO", true, true, 0},
        {"gtvOcorrenciaBaixaDTPOS", "DTPOS", true, true, 0},
        {"gtvOcorrenciaBaixaVLLAT", "VLLAT", true, true, 0},
        {"gtvOcorrenciaBaixaVLLONG", "VLLONG", true, true, 0},
        {"gtvOcorrenciaBaixaVLRAIO", "VLRAIO", true, true, 0},
    };
    return columns;
}

} // namespace brevio
