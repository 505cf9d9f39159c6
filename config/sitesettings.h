#pragma once
#include "config/keyvaluelist.h"

#include <QString>
#include <stdexcept>

namespace brevio {

/// How the site wants its server reached, from the optional keys of the configuration file.
struct SiteSettings {
    enum class Encryption {
        Prefer,  ///< encrypted when the server can, else in the clear (shown to the operator)
        Require, ///< encrypted or no connection
    };
    Encryption encryption = Encryption::Prefer;
    /// Absolute path of the authorities the server's certificate must chain to; empty: no certificate check.
    QString certificateAuthorities;
    /// Seconds a statement may go without a byte from the server before it is cancelled; 0: no bound.
    int silenceSeconds = 120;
};

/// A value of the configuration file that the program does not understand; what() is the operator's message,
/// naming the key.
class SettingRefused : public std::runtime_error {
public:
    explicit SettingRefused(const QString &text) : std::runtime_error(text.toStdString()) {}
};

/// The keys CRIPTOGRAFIA, CERTIFICADO and ESPERAMAXIMA, each optional. A relative certificate path counts from
/// baseDir (the configuration file's folder). Throws SettingRefused for a value it does not understand or a
/// certificate file it cannot read.
SiteSettings readSiteSettings(const KeyValueList &entries, const QString &baseDir);

} // namespace brevio
