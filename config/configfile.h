#pragma once
#include "config/keyvaluelist.h"

#include <QString>

namespace brevio {

/// The configuration file next to the executable: key=value lines read with byte-order-mark detection
/// (UTF-8, UTF-16 in either byte order) or else as Windows-1252, and written back in the same encoding.
class ConfigurationFile {
public:
    enum class Encoding { Ansi, Utf8, Utf16LE, Utf16BE };

    /// The executable's path with its last three characters replaced by "INI" where executables carry an
    /// extension (Windows); elsewhere the executable's path followed by ".INI".
    static QString pathForExecutable(const QString &executablePath);

    /// Throws std::runtime_error when the file is missing or unreadable.
    static ConfigurationFile load(const QString &path);
    /// The file's content as load() reads it, without a path to save to.
    static ConfigurationFile fromBytes(const QByteArray &bytes);
    /// The content save() writes.
    QByteArray toBytes() const;

    /// Writes every line followed by CR LF, in the encoding read, the byte-order mark again if there was one.
    /// A path that is a link is followed: the file it leads to is rewritten and the link is kept.
    /// Throws std::runtime_error when the file cannot be written; the old content then stays intact, unless the
    /// folder refuses new files and the file had to be overwritten in place.
    void save() const;

    KeyValueList &entries() { return m_entries; }
    const KeyValueList &entries() const { return m_entries; }
    Encoding encoding() const { return m_encoding; }

private:
    QString m_path;
    Encoding m_encoding = Encoding::Ansi;
    KeyValueList m_entries;
};

} // namespace brevio
