/*
 * Declares the domain catalogue's field list once, in a static built on the first call and
 * returned by reference. The domain selector reads the key CDDOMINIO, the name DSNOMEDOMINIO and
 * the login columns from it.
 */
#include "domains/catalogue.h"

namespace brevio {

const FieldDefs &domainCatalogueFields()
{
    using enum FieldType;
    static const FieldDefs fields = {
        {QStringLiteral("CDDOMINIO"), Integer},
        {QStringLiteral("DSNOMEDOMINIO"), Text, 50},
        {QStringLiteral("DSDATABASENAME"), Text, 50},
        {QStringLiteral("DSSERVERNAME"), Text, 50},
        {QStringLiteral("DSNUMEROIP"), Text, 25},
        {QStringLiteral("DSNOMEALIASBDE"), Text, 50},
        {QStringLiteral("DSLOGINBANCO"), Text, 25},
        {QStringLiteral("DSSENHABANCO"), Text, 50},
        {QStringLiteral("FLSITUACAO"), SmallInt},
        {QStringLiteral("FLBASECLIENTE"), SmallInt},
        {QStringLiteral("FLBASEPRODUCAO"), Boolean},
        {QStringLiteral("DSSITEWEBSERVICE"), Text, 200},
    };
    return fields;
}

} // namespace brevio
