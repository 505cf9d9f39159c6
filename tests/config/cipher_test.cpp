/*
 * Pins the text cipher and its hex helpers to fixed results. Stored text is upper-case hex with
 * two digits per byte. Each byte is the character XORed with the key character at the same
 * position, with the key repeating, and then XORed with 0x80. Deciphering reads the bytes back as
 * Windows-1252.
 */
#include "config/cipher.h"
#include <gtest/gtest.h>

using namespace brevio;

TEST(Cipher, HexConversions)
{
    struct Case { const char *hex; QString text; } cases[] = {
        {"", QString()},
        {"4", QString()},                      // one digit: nothing
        {"41", QStringLiteral("A")},
        {"414", QStringLiteral("A")},          // odd digit ignored
        {"4142", QStringLiteral("AB")},
        {"FF", QString(QChar(0xFF))},
        {"a0", QString(QChar(16 * 42))},       // lower-case digits are not hexadecimal
    };
    for (const auto &c : cases)
        EXPECT_EQ(HexToText(QString::fromLatin1(c.hex)), c.text) << c.hex;
    // The second argument limits how many characters are converted, so only "AB" becomes "4142"
    // and the 0x7f is dropped.
    EXPECT_EQ(TextToHex(QStringLiteral("AB\x7f"), 2), QStringLiteral("4142"));
    EXPECT_EQ(TextToHex(QString(QChar(0x20AC)), 1), QStringLiteral("AC"));   // low eight bits only
}

TEST(Cipher, KnownVectorsWithKeyAbcde)
{
    const QString key = QStringLiteral("abcde");
    // 'a' ^ 'a' ^ 0x80 = 0x80; the sixth character reuses the key's first.
    EXPECT_EQ(CryptText(QStringLiteral("a"), key, true), QStringLiteral("80"));
    // Each 'a' is XORed with a, b, c, d, e and then a again: 0x80, 0x83, 0x82, 0x85, 0x84, 0x80.
    EXPECT_EQ(CryptText(QStringLiteral("aaaaaa"), key, true), QStringLiteral("808382858480"));
    EXPECT_EQ(CryptText(QStringLiteral("808382858480"), key, false), QStringLiteral("aaaaaa"));
    EXPECT_EQ(CryptText(QString(), key, false), QString());
    // A single hex digit forms no byte, so it deciphers to nothing.
    EXPECT_EQ(CryptText(QStringLiteral("8"), key, false), QString());
}

TEST(Cipher, RoundTripsAsciiWithTheBuildKey)
{
    const QString samples[] = {QStringLiteral("s3nh@Forte!"), QStringLiteral(" "), QStringLiteral("~~~~~~~~~~~~")};
    for (const QString &plain : samples) {
        const QString stored = CryptText(plain, cipherKey(), true);
        // Two hex digits per character, in capitals only.
        EXPECT_EQ(stored.size(), 2 * plain.size());
        EXPECT_EQ(stored, stored.toUpper());
        EXPECT_EQ(CryptText(stored, cipherKey(), false), plain);
    }
}

TEST(Cipher, HighBytesDecipherThroughWindows1252)
{
    // 0x80 deciphers to the euro sign of the ANSI code page.
    const QString key = QStringLiteral("abcde");
    // The stored hex is "61"; 0x61 ^ 'a' ^ 0x80 gives the byte 0x80.
    const QString stored = TextToHex(QString(QChar(char16_t(0x80 ^ 'a' ^ 0x80))), 1);
    EXPECT_EQ(CryptText(stored, key, false), QString(QChar(0x20AC)));
    EXPECT_EQ(CryptText(CryptText(QStringLiteral("ção"), key, true), key, false), QStringLiteral("ção"));
}
