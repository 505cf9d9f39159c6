/*
 * Checks ConfigurationFile against files written byte for byte. It covers key lookup regardless of
 * letter case, line endings, detection of the encoding from a byte-order mark (Windows-1252 when
 * there is none), and writing back in the encoding that was read. It also covers refusing to save
 * when the file or its folder cannot be written, and keeping a text character that looks like the
 * mark. Each case gets its own temporary folder, so no file carries over from one case to the
 * next.
 */
#include "config/configfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brevio;

namespace {
QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("brevio.INI"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

QByteArray utf16le(const char *text)
{
    const QString s = QString::fromLatin1(text);
    // Each Latin-1 character is widened to two bytes with no mark; the cases add the little-endian
    // mark themselves.
    return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}
} // namespace

TEST(ConfigurationFile, ReadsValues)
{
    struct Case { const char *name; QByteArray bytes; const char *key; QString value; } cases[] = {
        {"key in any case", "servidor=host1\r\n", "SERVIDOR", "host1"},
        {"first occurrence wins", "USUARIO=a\r\nusuario=b\r\n", "USUARIO", "a"},
        {"blanks after = belong to the value", "SENHA= 41 \r\n", "SENHA", " 41 "},
        {"missing key reads empty", "[GERAL]\r\nALIASNAME=db\r\n", "USUARIO", ""},
        {"section header is no entry", "[GERAL]\r\nALIASNAME=db\r\n", "ALIASNAME", "db"},
        {"value keeps later =", "SENHA=a=b\n", "SENHA", "a=b"},
        {"bare CR ends a line", "A=1\rB=2", "B", "2"},
        {"UTF-8 with mark", "\xEF\xBB\xBF" "ALIASNAME=Ara\xC3\xBA" "jo\r\n", "ALIASNAME", "Araújo"},
        {"UTF-16LE with mark", QByteArray("\xFF\xFE" "A\0=\0\xE7\0\r\0\n\0", 12), "a", "ç"},
        {"UTF-16BE with mark", QByteArray("\xFE\xFF\0A\0=\0\xE7\0\r\0\n", 12), "A", "ç"},
        {"no mark: Windows-1252", "ALIASNAME=S\xE3o \x80\r\n", "ALIASNAME", QStringLiteral("São €")},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const auto config = ConfigurationFile::load(writeFile(dir, c.bytes));
        // A missing key reads as an empty string rather than failing.
        EXPECT_EQ(config.entries().value(QString::fromLatin1(c.key)), c.value) << c.name;
    }
}

TEST(ConfigurationFile, MissingFileFails)
{
    QTemporaryDir dir;
    EXPECT_THROW(ConfigurationFile::load(dir.filePath(QStringLiteral("none.INI"))), std::runtime_error);
}

TEST(ConfigurationFile, WritesBackInTheEncodingRead)
{
    struct Case { const char *name; QByteArray in; QByteArray out; } cases[] = {
        {"ANSI, last line gets CRLF, other lines kept",
         "[X]\nUSER=sa\nS\xE3o=1", "[X]\r\nuser=sistema\r\nS\xE3o=1\r\n"},
        {"UTF-8 mark written again", "\xEF\xBB\xBFuser=sa\r\n", "\xEF\xBB\xBFuser=sistema\r\n"},
        {"UTF-16LE mark written again", "\xFF\xFE" + utf16le("USER=sa"), "\xFF\xFE" + utf16le("user=sistema\r\n")},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = writeFile(dir, c.in);
        auto config = ConfigurationFile::load(path);
        config.entries().setValue(QStringLiteral("user"), QStringLiteral("sistema"));
        config.save();
        EXPECT_EQ(readFile(path), c.out) << c.name;
    }
}

TEST(ConfigurationFile, ReadOnlyFileOrFolderIsNotWritten)
{
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
    // A folder needs its execute bits so that the file inside can still be reached and read.
    const auto readOnlyFolder = readOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup;
    struct Case { const char *name; QFileDevice::Permissions file; QFileDevice::Permissions folder; } cases[] = {
        {"read-only file", readOnly, readOnlyFolder | QFileDevice::WriteOwner},
        {"read-only folder", readOnly | QFileDevice::WriteOwner, readOnlyFolder},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = writeFile(dir, "user=sa\r\n");
        QFile::setPermissions(path, c.file);
        QFile::setPermissions(dir.path(), c.folder);
        auto config = ConfigurationFile::load(path);
        config.entries().setValue(QStringLiteral("user"), QStringLiteral("sistema"));
        // In the second case the file itself is writable, so save also needs to write in the
        // folder.
        EXPECT_THROW(config.save(), std::runtime_error);
        // A failed save leaves the old contents in place, not a truncated file.
        EXPECT_EQ(readFile(path), QByteArray("user=sa\r\n"));
        // Gives the folder its write permission back so that QTemporaryDir can remove it.
        QFile::setPermissions(dir.path(), readOnlyFolder | QFileDevice::WriteOwner);
    }
}

// A mark that is text, not encoding, right after the byte-order mark is kept through a rewrite.
TEST(ConfigurationFile, ACharacterLikeTheMarkAfterItIsKept)
{
    struct Case { const char *name; QByteArray bytes; } cases[] = {
        {"UTF-8", "\xEF\xBB\xBF\xEF\xBB\xBFuser=x\r\n"},
        {"UTF-16LE", "\xFF\xFE\xFF\xFE" + utf16le("user=x\r\n")},
        {"UTF-16BE", QByteArray("\xFE\xFF\xFE\xFF\0u\0=\0x\0\r\0\n", 14)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = writeFile(dir, c.bytes);
        const auto config = ConfigurationFile::load(path);
        // The second mark does not start a new line; it stays as the first character of the only
        // entry.
        ASSERT_EQ(config.entries().lines().size(), 1);
        EXPECT_TRUE(config.entries().lines()[0].startsWith(QChar(0xFEFF)));
        config.save();
        // Byte equality means the encoding mark is written once and the text mark is kept after
        // it.
        EXPECT_EQ(readFile(path), c.bytes);
    }
}
