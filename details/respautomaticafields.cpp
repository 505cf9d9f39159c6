/*
 * Builds the static tables behind the automatic-responses and vehicle-accessories grids: field
 * definitions with their type, a third value and a caption, and the columns that bind each view
 * column name to one field. Each table is built once, on its first call, and then shared by
 * reference or span. Every field without a label gets a hidden column; DTPROC has a label but is
 * hidden too.
 */
#include "details/respautomaticafields.h"

namespace brevio {

const FieldDefs &respAutomaticaFields()
{
    using T = FieldType;
    // The third value is given only for text fields and is 0 for every other type.
    static const FieldDefs fields = {
        {"CDEVTACAO", T::Integer},
        {"DTPROC", T::DateTime, 0, QStringLiteral("Dt. processado")},
        {"DTEXEC", T::DateTime, 0, QStringLiteral("Dt. execução do RA")},
        {"CDMACRO", T::Integer},
        {"CDCOMANDO", T::Integer},
        {"DTINCL", T::DateTime, 0, QStringLiteral("Dt. inclusão do RA")},
        {"DSPROCESP", T::Text, 50, QStringLiteral("Processo especial")},
        {"SITUACAO", T::Text, 100, QStringLiteral("Situação")},
        {"DSEVENTO", T::Text, 40, QStringLiteral("Evento")},
        {"DSCMD", T::Text, 40, QStringLiteral("Comando")},
        {"NRSEQ", T::SmallInt, 0, QStringLiteral("Seq.")},
        {"NRSUBSEQ", T::Integer, 0, QStringLiteral("Sub seq.")},
        {"DTALTER", T::DateTime, 0, QStringLiteral("Dt. alteração R.A.")},
        {"NRTEMPO", T::SmallInt, 0, QStringLiteral("Tempo")},
        {"DSTPALVO", T::Text, 40, QStringLiteral("Tipo de alvo")},
        {"CDPLANORESPAUTO", T::Integer},
        {"DSNOMEREGRA", T::Text, 50, QStringLiteral("Regra de GR")},
    };
    return fields;
}

std::span<const GridColumn> respAutomaticaColumns()
{
    // name, field, shown, upper, width: the view fixes the widths, they do not follow the window.
    static constexpr GridColumn columns[] = {
        {"gtvRespAutomaticaCDEVTACAO", "CDEVTACAO", false, true, 0},
        {"gtvRespAutomaticaDTPROC", "DTPROC", false, true, 0},
        {"gtvRespAutomaticaDTEXEC", "DTEXEC", true, true, 122},
        {"gtvRespAutomaticaCDMACRO", "CDMACRO", false, true, 0},
        {"gtvRespAutomaticaCDCOMANDO", "CDCOMANDO", false, true, 0},
        {"gtvRespAutomaticaDTINCL", "DTINCL", true, true, 122},
        {"gtvRespAutomaticaDSPROCESP", "DSPROCESP", true, true, 190},
        {"gtvRespAutomaticaSITUACAO", "SITUACAO", true, true, 175},
        {"gtvRespAutomaticaDSEVENTO", "DSEVENTO", true, true, 170},
        {"gtvRespAutomaticaDSCMD", "DSCMD", true, true, 200},
        {"gtvRespAutomaticaNRSEQ", "NRSEQ", true, true, 42},
        {"gtvRespAutomaticaNRSUBSEQ", "NRSUBSEQ", true, true, 58},
        {"gtvRespAutomaticaDTALTER", "DTALTER", true, true, 122},
        {"gtvRespAutomaticaNRTEMPO", "NRTEMPO", true, true, 48},
        {"gtvRespAutomaticaDSTPALVO", "DSTPALVO", true, true, 150},
        {"gtvRespAutomaticaCDPLANORESPAUTO", "CDPLANORESPAUTO", false, true, 0},
        {"gtvRespAutomaticaColumn1", "DSNOMEREGRA", true, true, 190},
    };
    return columns;
}

const FieldDefs &acessVeicFields()
{
    using T = FieldType;
    // Only text fields carry a size here: 40 for the accessory name.
    static const FieldDefs fields = {
        {"DSTPACESS", T::Text, 40, QStringLiteral("Acessório")},
        {"DTINCL", T::DateTime, 0, QStringLiteral("Dt. inclusão")},
        {"DTALTER", T::DateTime, 0, QStringLiteral("Dt. alteração")},
    };
    return fields;
}

std::span<const GridColumn> acessVeicColumns()
{
    // No widths: the three share the view's width.
    static constexpr GridColumn columns[] = {
        {"gtvAcessVeicDSTPACESS", "DSTPACESS", true, true, 0},
        {"gtvAcessVeicDTINCL", "DTINCL", true, true, 0},
        {"gtvAcessVeicDTALTER", "DTALTER", true, true, 0},
    };
    return columns;
}

} // namespace brevio
