#pragma once
#include <QString>

namespace brevio {

/// FreeTDS 1.3 takes a certificate authorities file only from its own configuration file, never from the ODBC
/// connection string. Returns the name of a section of a file private to this process (named to FreeTDS through
/// FREETDSCONF, set at the first call) that reaches host ("host", "host,port" or "host\instance") and checks the
/// server's certificate against authorities and the host's name. The section is in the file when this returns.
/// Throws DataError (naming the parameter, never the value) for a host or path the file cannot carry intact.
QString trustedServerSection(const QString &host, const QString &authorities);

} // namespace brevio
