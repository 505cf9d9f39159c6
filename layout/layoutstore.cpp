#include "layout/layoutstore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <stdexcept>

namespace brevio {

// JSON rather than QSettings: the file is written whole, when and how we choose (atomically, with an error
// we can report), and a damaged file fails to parse as a whole instead of yielding half-read values.
LayoutStore::LayoutStore(QString folder) : m_folder(std::move(folder)) {}

QString LayoutStore::path() const
{
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(QStringLiteral("layout.json"));
}

QJsonObject LayoutStore::load() const
{
    QFile file(path());
    if (m_folder.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void LayoutStore::save(const QJsonObject &pieces) const
{
    if (m_folder.isEmpty())
        return;
    if (!QDir().mkpath(m_folder))
        throw std::runtime_error("cannot create the layout folder " + m_folder.toStdString());
    const QByteArray bytes = QJsonDocument(pieces).toJson();
    // Written through a temporary file, so a failed write never leaves a truncated layout behind; only where
    // the folder refuses a new file is the file itself overwritten, which still beats losing the layout.
    QSaveFile file(path());
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write the layout file: " + file.errorString().toStdString());
}

void LayoutStore::forget() const
{
    if (m_folder.isEmpty() || !QFile::exists(path()))
        return;
    if (!QFile::remove(path()))
        throw std::runtime_error("cannot remove the layout file " + path().toStdString());
}

} // namespace brevio
