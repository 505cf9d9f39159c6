/*
 * Declares the field lists of the target's data set and of its suppressed alert types. Each
 * function builds its list once, in a static on the first call, and returns it by reference.
 */
#include "details/targetfields.h"

namespace brevio {

const FieldDefs &alvoFields()
{
    using enum FieldType;
    static const FieldDefs fields = {
        {QStringLiteral("NOMEALVO"), Text, 50},
        {QStringLiteral("DSTPALVO"), Text, 40},
        {QStringLiteral("DTALTER"), DateTime},
        {QStringLiteral("VLLAT"), Text, 11},
        {QStringLiteral("VLLONG"), Text, 11},
        {QStringLiteral("VLRAIO"), Integer},
    };
    return fields;
}

const FieldDefs &ngaAlvoFields()
{
    // The single field carries a caption for the grid's header.
    static const FieldDefs fields = {
        {QStringLiteral("DSTIPONCONF"), FieldType::Text, 50, QStringLiteral("Não gerar alerta(s)")},
    };
    return fields;
}

} // namespace brevio
