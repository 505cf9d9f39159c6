/*
 * Writes FreeTDS configuration sections into a per-process temporary file, so that connections can
 * check server certificates against a certificate authorities file. The host and path are
 * validated first, then looked up in a cache keyed by the pair. A new pair appends a numbered
 * section to the accumulated text and rewrites the whole file. A mutex guards the shared
 * directory, cache and text.
 */
#include "data/driverconf.h"
#include "data/dataerror.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <mutex>

namespace brevio {

namespace {
// The file's parser reads one "key = value" a line and trims it: a value must not start another line or hide
// its own end.
bool carriesIntact(const QString &value)
{
    // Leading or trailing spaces would be trimmed away by the parser; control characters would
    // break the line; '#' and ';' would start a comment.
    return value == value.trimmed()
        && std::none_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x20 || c == u'#' || c == u';'; });
}

bool isHostName(const QString &host)
{
    // Empty and non-ASCII names are refused along with any character outside this set.
    return !host.isEmpty() && std::all_of(host.begin(), host.end(), [](QChar c) {
        return (c.isLetterOrNumber() && c.unicode() < 0x80) || c == u'.' || c == u'-' || c == u'_' || c == u':';
    });
}

struct Sections {
    std::mutex mutex;
    std::unique_ptr<QTemporaryDir> dir; ///< readable by this user only
    // Keyed by the host exactly as given, so "srv" and "srv,1433" get separate sections.
    std::map<std::pair<QString, QString>, QString> names;
    QByteArray text;
};
Sections &sections()
{
    static Sections s;
    return s;
}
} // namespace

QString trustedServerSection(const QString &host, const QString &authorities)
{
    QString name = host, port, instance;
    // Backslash is checked first: "srv\inst,1" gives instance "inst,1", which isHostName then
    // refuses for its comma.
    if (const qsizetype backslash = host.indexOf(QLatin1Char('\\')); backslash >= 0) {
        name = host.left(backslash);
        instance = host.mid(backslash + 1);
    } else if (const qsizetype comma = host.indexOf(QLatin1Char(',')); comma >= 0) {
        name = host.left(comma);
        port = host.mid(comma + 1);
    }
    // No port is accepted; "1433" passes, while "0", "70000" or "x" fail.
    bool numeric = port.isEmpty();
    if (!numeric) {
        const uint p = port.toUInt(&numeric);
        numeric = numeric && p > 0 && p <= 65535;
    }
    if (!isHostName(name) || !numeric || !(instance.isEmpty() || isHostName(instance)))
        throw DataError(QStringLiteral("The connection parameter HostName is not a host name the driver's file can carry"));
    if (!carriesIntact(authorities))
        throw DataError(QStringLiteral("The certificate authorities' path cannot be carried by the driver's file"));

    Sections &s = sections();
    const std::lock_guard lock(s.mutex);
    // A pair seen before returns its section without writing anything.
    if (const auto known = s.names.find({host, authorities}); known != s.names.end())
        return known->second;
    if (!s.dir) {
        auto dir = std::make_unique<QTemporaryDir>();
        if (!dir->isValid())
            throw DataError(QStringLiteral("No private folder for the driver's configuration"));
        // Set once, before the first connect that reads it; later calls only add sections to the file.
        qputenv("FREETDSCONF", QFile::encodeName(dir->filePath(QStringLiteral("freetds.conf"))));
        s.dir = std::move(dir);
    }
    // Sections are numbered by the cache's size (brevio-1, then brevio-2), so names stay unique
    // because entries are never removed.
    const QString section = QStringLiteral("brevio-%1").arg(s.names.size() + 1);
    QString text = QStringLiteral("[%1]\n\thost = %2\n").arg(section, name);
    if (!port.isEmpty())
        text += QStringLiteral("\tport = %1\n").arg(port);
    if (!instance.isEmpty())
        text += QStringLiteral("\tinstance = %1\n").arg(instance);
    text += QStringLiteral("\tca file = %1\n\tcheck certificate hostname = yes\n").arg(authorities);
    // Replaced whole, so that a connect reading it meanwhile sees every section it needs.
    QSaveFile file(s.dir->filePath(QStringLiteral("freetds.conf")));
    const QByteArray updated = s.text + text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(updated) != updated.size() || !file.commit())
        throw DataError(QStringLiteral("The driver's configuration could not be written: %1").arg(file.errorString()));
    // The text and cache change only after the commit succeeds, so a failed write leaves both as
    // they were.
    s.text = updated;
    s.names.emplace(std::pair{host, authorities}, section);
    return section;
}

} // namespace brevio
