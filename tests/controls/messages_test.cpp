/*
 * Tests messages::boxText, which prepares text for a message box. Ordinary words and line breaks
 * pass unchanged, and a 60-character run stays whole. A 61-character run gets one zero-width space
 * after its 60th character. A run thousands of characters long keeps both ends around a note
 * giving its length.
 */
#include "controls/messages.h"

#include <gtest/gtest.h>

namespace brevio::test {
namespace {

TEST(BoxText, LongRunsMayBreakAndOverlongOnesSayTheirLength)
{
    // U+200B, the zero-width space, marks where a line may break without showing a character.
    const QChar mayBreak(0x200B);
    struct Case {
        const char *name;
        QString text;
        QString shown;
    };
    const QString sixty(60, u'7');
    const Case cases[] = {
        {"words and lines kept", QStringLiteral("Erro ao abrir:\n'12' não é válido"), QStringLiteral("Erro ao abrir:\n'12' não é válido")},
        {"a line's worth", sixty, sixty},
        {"one more breaks once", QStringLiteral("x ") + sixty + QStringLiteral("8 y"),
         QStringLiteral("x ") + sixty + mayBreak + QStringLiteral("8 y")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(messages::boxText(c.text), c.shown);
    }

    // The run is a quote, 5000 nines and a quote, so 5002 characters, the count the shortened text
    // must state.
    const QString digits = QStringLiteral("'") + QString(5'000, u'9') + QStringLiteral("' inválido");
    const QString shown = messages::boxText(digits);
    EXPECT_LT(shown.size(), 600);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("'999"))) << "both ends stay";
    EXPECT_TRUE(shown.endsWith(QStringLiteral("999' inválido")));
    EXPECT_TRUE(shown.contains(QStringLiteral("… (5002 caracteres) …")));
}

} // namespace
} // namespace brevio::test
