/*
 * Builds the checkpoint rows' field list once, on first call, and returns that same static list
 * every time.
 */
#include "details/checkpointdocfields.h"

namespace brevio {

const FieldDefs &checkPointDocFields()
{
    using enum FieldType;
    static const FieldDefs fields = [] {
        FieldDefs defs = {
            {QStringLiteral("ID"), Integer},
            {QStringLiteral("DSCAMPO"), Text, 1000, QStringLiteral("Tipo")},
            {QStringLiteral("DATA"), DateTime, 0, QStringLiteral("Dt. inclusão")},
            {QStringLiteral("DSTIPO"), Text, 250, QStringLiteral("Local")},
            {QStringLiteral("DSOPERADOR"), Text, 250, QStringLiteral("Operador")},
            {QStringLiteral("CDDOC"), Integer},
        };
        // Appends NRCONTROLECLIENTE1 to NRCONTROLECLIENTE6, each text of 20, between CDDOC and
        // DSULTTRATATIVA, which comes last.
        for (int i = 1; i <= 6; ++i)
            defs.push_back({QStringLiteral("NRCONTROLECLIENTE%1").arg(i), Text, 20});
        defs.push_back({QStringLiteral("DSULTTRATATIVA"), Text, 500});
        return defs;
    }();
    return fields;
}

} // namespace brevio
