// What the site's encryption settings show the operator: a refused value at start, and a marker beside the
// domain while the session runs in the clear.
#include "config/cipher.h"
#include "windowfixture.h"

#include <QFile>
#include <QLabel>
#include <QTest>

namespace brevio::test {
namespace {

// Adds a pixel check to WindowTest so a marker that is shown but paints nothing is told apart from
// one that is drawn.
class Trust : public WindowTest {
protected:
    /// Whether the marker's pixels differ from the bar's around it, as painted.
    bool markerPainted() const
    {
        const QLabel *marker = find<QLabel>(QStringLiteral("imgSemCriptografia"));
        // The marker's geometry is in its parent's coordinates, so the parent's grab is searched
        // over the same rectangle.
        const QImage bar = marker->parentWidget()->grab().toImage();
        const QRect area = marker->geometry();
        // Background is sampled two pixels above and left of the marker, on the bar around it; any
        // differing pixel inside the rectangle counts as painted.
        const QRgb background = bar.pixel(area.left() - 2, area.top() - 2);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (bar.pixel(x, y) != background)
                    return true;
        return false;
    }
};

TEST_F(Trust, ASessionInTheClearIsMarkedBesideTheDomain)
{
    // A second simulated server on the same folder, without TLS, so the only difference between
    // the cases is encryption.
    sim::Server plain(dir.path(), QStringLiteral("127.0.0.1"), 0, sim::Tls::None);
    struct Case {
        const char *what;
        quint16 port;
        bool marked;
    } cases[] = {
        {"a server that encrypts", server->port(), false},
        {"a server without TLS", plain.port(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Must be set before startWindow, which connects to this port.
        windowPort = c.port;
        startWindow();
        ASSERT_FALSE(window->terminationRequested());
        const QLabel *marker = find<QLabel>(QStringLiteral("imgSemCriptografia"));
        EXPECT_EQ(marker->isVisible(), c.marked);
        EXPECT_EQ(markerPainted(), c.marked);
        // The tooltip is set whether or not the marker shows.
        EXPECT_TRUE(marker->toolTip().startsWith(QStringLiteral("A sessão com o servidor não está criptografada")));
        // Destroys the window so the next case starts a fresh one on the other port.
        window.reset();
    }
}

TEST_F(Trust, AnUnknownEncryptionModeStopsTheStartNamingTheKey)
{
    const QString path = dir.filePath(QStringLiteral("brevio.INI"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("user=sistema\r\nSENHA=%1\r\nSERVIDOR=127.0.0.1,%2\r\nUSUARIO=%3\r\nALIASNAME=%4\r\n"
                              "CRIPTOGRAFIA=sempre\r\n")
                   .arg(CryptText(configPassword, cipherKey(), true), QString::number(server->port()), configLogin,
                        configDatabase)
                   .toUtf8());
    file.close();
    // Boxes are caught by the fixture's watcher, not by a local one.
    const TfrmBrevio refused(path);
    EXPECT_TRUE(refused.terminationRequested());
    ASSERT_EQ(boxes->boxes().size(), 1u);
    EXPECT_EQ(boxes->boxes()[0].title, QStringLiteral("Processo de Inicialização"));
    // The message names both the refused value and the key it came from.
    EXPECT_EQ(boxes->boxes()[0].text, QStringLiteral("O valor \"sempre\" da chave CRIPTOGRAFIA do arquivo de "
                                                     "inicialização não é válido: use \"exigir\" ou \"preferir\"."));
}

} // namespace
} // namespace brevio::test
