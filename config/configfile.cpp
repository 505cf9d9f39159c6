#include "config/configfile.h"
#include "config/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace brevio {

namespace {

struct Bom { ConfigurationFile::Encoding encoding; QByteArrayView bytes; QStringConverter::Encoding codec; };
// UTF-16 marks are tested after UTF-8 and before nothing else could match their two bytes.
const Bom boms[] = {
    {ConfigurationFile::Encoding::Utf8, "\xEF\xBB\xBF", QStringConverter::Utf8},
    {ConfigurationFile::Encoding::Utf16LE, "\xFF\xFE", QStringConverter::Utf16LE},
    {ConfigurationFile::Encoding::Utf16BE, "\xFE\xFF", QStringConverter::Utf16BE},
};

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

} // namespace

ConfigurationFile ConfigurationFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the configuration file: " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error("cannot read the configuration file: " + file.errorString().toStdString());
    ConfigurationFile config = fromBytes(bytes);
    config.m_path = path;
    return config;
}

ConfigurationFile ConfigurationFile::fromBytes(const QByteArray &bytes)
{
    ConfigurationFile config;
    QString text;
    bool marked = false;
    for (const Bom &bom : boms) {
        if (bytes.startsWith(bom.bytes)) {
            config.m_encoding = bom.encoding;
            // The mark is cut off here; a second U+FEFF after it is text and must survive the rewrite.
            QStringDecoder decoder(bom.codec, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
            text = decoder(QByteArrayView(bytes).sliced(bom.bytes.size()));
            marked = true;
            break;
        }
    }
    if (!marked)
        text = cp1252::decode(bytes);
    config.m_entries = KeyValueList(splitLines(text));
    return config;
}

QByteArray ConfigurationFile::toBytes() const
{
    QString text;
    for (const QString &line : m_entries.lines())
        text += line + QStringLiteral("\r\n");

    if (m_encoding == Encoding::Ansi)
        return cp1252::encode(text);
    for (const Bom &bom : boms) {
        if (bom.encoding == m_encoding) {
            QStringEncoder encoder(bom.codec);
            return bom.bytes.toByteArray() + QByteArray(encoder(text));
        }
    }
    return {};
}

void ConfigurationFile::save() const
{
    const QByteArray bytes = toBytes();
    // An installed program reaches the administrator's file through a link: the file it leads to is the one
    // rewritten, beside itself, and the link stays a link.
    const QString canonical = QFileInfo(m_path).canonicalFilePath();
    const QString target = canonical.isEmpty() ? m_path : canonical;

    // A file or a folder marked read-only stays untouched, also for an administrator who could write it anyway.
    if (QFile::exists(target) && !(QFile::permissions(target) & QFileDevice::WriteOwner))
        throw std::runtime_error("the configuration file is read-only");
    const auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!(QFileInfo(QFileInfo(target).absolutePath()).permissions() & anyWrite))
        throw std::runtime_error("the configuration file's folder is read-only");

    // Written through a temporary file, so a failed write never leaves a truncated configuration behind; only
    // where the folder refuses a new file is the file itself overwritten, which is still the file's own way.
    QSaveFile file(target);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write the configuration file: " + file.errorString().toStdString());
}

} // namespace brevio
