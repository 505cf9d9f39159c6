#include "config/cipher.h"
#include "config/configfile.h"
#include "config/sitesettings.h"
#include "controls/focus.h"
#include "controls/messages.h"
#include "details/detailtabs.h"
#include "domains/domainselector.h"
#include "search/criteriabar.h"
#include "window/frmbrevio.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <optional>

namespace brevio {

namespace {

QString connectionFailureText(const QString &alias, const QString &clientText)
{
    return QStringList{
        QStringLiteral("Não foi possível conectar com a base de dados da ") + alias,
        QStringLiteral("Verificar se está liberado o IP e Porta de acesso no firewall da empresa."),
        QStringLiteral("Verificar se o cabo de rede está devidamente conectado."),
        clientText,
    }.join(QStringLiteral("\r\n"));
}

} // namespace

void TfrmBrevio::FormCreate()
{
    // The list lives only while the window is created and is dropped on every way out.
    std::optional<ConfigurationFile> config;
    try {
        config = ConfigurationFile::load(m_configPath);
        KeyValueList &entries = config->entries();
        if (entries.value(QStringLiteral("user")) == QLatin1String("sa")) {
            entries.setValue(QStringLiteral("user"), QStringLiteral("sistema"));
            config->save();
        }
        // Deciphered only after the write-back, so the file keeps the stored form.
        const QString stored = entries.value(QStringLiteral("SENHA"));
        if (!stored.isEmpty())
            entries.setValue(QStringLiteral("SENHA"), CryptText(stored, cipherKey(), false));
    } catch (...) {
        config.reset();
        messages::showPlain(this, QStringLiteral("Processo de Inicialização"),
                            QStringLiteral("Não foi possível localizar o arquivo de inicialização!"));
        requestTermination();
        return;
    }

    // An optional key whose value the program does not understand stops the start, naming the key.
    try {
        scnPrincipal.setSite(readSiteSettings(config->entries(), QFileInfo(m_configPath).absolutePath()));
    } catch (const SettingRefused &e) {
        config.reset();
        messages::showPlain(this, QStringLiteral("Processo de Inicialização"), QString::fromUtf8(e.what()));
        requestTermination();
        return;
    }

    try {
        scnPrincipal.disconnect();
        const KeyValueList &entries = config->entries();
        scnPrincipal.setLogin(entries.value(QStringLiteral("SERVIDOR")), entries.value(QStringLiteral("USUARIO")),
                              entries.value(QStringLiteral("SENHA")), entries.value(QStringLiteral("ALIASNAME")));
        scnPrincipal.connect();
    } catch (const std::exception &e) {
        const QString alias = config->entries().value(QStringLiteral("ALIASNAME"));
        messages::showInformation(this, connectionFailureText(alias, QString::fromUtf8(e.what())));
        config.reset();
        requestTermination();
        return;
    }
    config.reset();

    // Errors from here on are not the start sequence's: the default error report shows them and the window opens.
    messages::runReported(this, [this] {
        domains->SelectStartDomain();
        ApplyUniformLook();
        details->SelectFirstDetailTabs();
        details->OpenCheckPointDocEmpty();
    });
}

void TfrmBrevio::FormShow()
{
    focusIfPossible(criteria->tripEditor());
}

void TfrmBrevio::btnSairClick() { close(); }

void TfrmBrevio::requestTermination()
{
    m_terminationRequested = true;
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace brevio
