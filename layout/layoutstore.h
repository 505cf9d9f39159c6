#pragma once
#include <QJsonObject>
#include <QString>

namespace brevio {

/// The operator's remembered layout: one JSON file in a folder of the operator's own (never next to the
/// executable). An empty folder remembers nothing.
class LayoutStore {
public:
    explicit LayoutStore(QString folder);

    /// The file's path, or an empty text without a folder.
    QString path() const;
    /// What the file holds; a missing, unreadable or malformed file gives an empty object.
    QJsonObject load() const;
    /// Replaces the file's content. Throws std::runtime_error when it cannot be written; the old content
    /// then stays intact, unless the folder refuses new files and the file had to be overwritten in place.
    void save(const QJsonObject &pieces) const;
    /// Removes the file. Throws std::runtime_error when it stays.
    void forget() const;

private:
    QString m_folder;
};

} // namespace brevio
