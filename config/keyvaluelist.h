#pragma once
#include <QString>
#include <QStringList>

namespace brevio {

/// An ordered list of text lines read as key=value entries, as the configuration file and the
/// connection parameters are: a key is the text before a line's first "=", keys match without
/// regard to case, the first occurrence counts, and lines without "=" are kept in place.
class KeyValueList {
public:
    KeyValueList() = default;
    explicit KeyValueList(QStringList lines) : m_lines(std::move(lines)) {}

    const QStringList &lines() const { return m_lines; }
    /// Empty when the key is missing.
    QString value(const QString &key) const;
    bool contains(const QString &key) const { return indexOf(key) >= 0; }
    /// Replaces the key's first line by key=value in place, appends when absent,
    /// and removes that line when the value is empty.
    void setValue(const QString &key, const QString &value);
    /// Index of the first line holding the key, or -1.
    qsizetype indexOf(const QString &key) const;

private:
    QStringList m_lines;
};

} // namespace brevio
