/*
 * Declares the fields of the main event list and the columns of its grid, each a function-local
 * static returned by reference. Fields give a type, a size for text, and a caption where the list
 * shows one. Columns pick which fields the grid uses, in their own order.
 */
#include "search/eventlist.h"

namespace brevio {

const FieldDefs &eventFields()
{
    using T = FieldType;
    // These 24 fields include seven with no grid column: CDCLI, CDALVO, CDTPALVO, CDEVENTO,
    // CDVEIC, VLLAT and VLLONG. The Integer keys carry no caption.
    static const FieldDefs fields = {
        {"DSEVENTO", T::Text, 40, QStringLiteral("Evento")},
        {"CDMONITEVT", T::Integer},
        {"CDMONIT", T::Integer},
        {"CDVIAG", T::Integer},
        {"CDMSG", T::Integer},
        {"CDNCONF", T::Integer},
        {"DTEVT", T::DateTime, 0, QStringLiteral("Dt. evento")},
        {"DTPOS", T::DateTime, 0, QStringLiteral("Dt. posição")},
        {"REFERENCIA", T::Text, 150, QStringLiteral("Referência")},
        {"NMALVO", T::Text, 50, QStringLiteral("Alvo")},
        {"DSTPALVO", T::Text, 40, QStringLiteral("Tipo Alvo")},
        {"CDCLI", T::Integer},
        {"CDALVO", T::Integer},
        {"CDTPALVO", T::Integer},
        {"CDEVENTO", T::Integer},
        {"Tipoposicao", T::Text, 29, QStringLiteral("Tipo de posição")},
        {"CDVEIC", T::Integer},
        {"DTRECEBPOSVANT", T::DateTime, 0, QStringLiteral("Dt. chegada Vantrel")},
        {"DSROTA", T::Text, 100, QStringLiteral("Rota")},
        {"CIDADE", T::Text, 150, QStringLiteral("Cidade do evento")},
        {"VLLATFORMATADA", T::Text, 11, QStringLiteral("Latitude da posição")},
        {"VLLONGFORMATADA", T::Text, 11, QStringLiteral("Longitude da posição")},
        {"VLLAT", T::Single},
        {"VLLONG", T::Single},
    };
    return fields;
}

std::span<const GridColumn> eventColumns()
{
    // name, field, shown, upper, width
    static constexpr GridColumn columns[] = {
        {"gtvPrincipalDSEVENTO", "DSEVENTO", true, true, 159},
        {"gtvPrincipalCDMONITEVT", "CDMONITEVT", false, true, 0},
        {"gtvPrincipalCDMONIT", "CDMONIT", false, true, 0},
        {"gtvPrincipalCDVIAG", "CDVIAG", false, true, 0},
        {"gtvPrincipalCDMSG", "CDMSG", false, true, 0},
        {"gtvPrincipalCDNCONF", "CDNCONF", false, true, 0},
        {"gtvPrincipalDTEVT", "DTEVT", true, true, 95},
        {"gtvPrincipalDTPOS", "DTPOS", true, true, 116},
        {"gtvPrincipalColumn6", "DTRECEBPOSVANT", true, false, 139},
        {"gtvPrincipalVLLAT", "VLLATFORMATADA", true, true, 107},
        {"gtvPrincipalVLLONG", "VLLONGFORMATADA", true, true, 118},
        {"gtvPrincipalREFERENCIA", "REFERENCIA", true, true, 214},
        {"gtvPrincipalColumn4", "DSROTA", true, false, 231},
        {"gtvPrincipalColumn1", "NMALVO", true, true, 193},
        {"gtvPrincipalColumn5", "CIDADE", true, false, 237},
        {"gtvPrincipalColumn2", "DSTPALVO", true, true, 159},
        {"gtvPrincipalColumn3", "Tipoposicao", true, false, 173},
    };
    return columns;
}

} // namespace brevio
