#pragma once
#include <QString>

namespace brevio::test {

/// A certificate authority made for one test, and the server certificates it (or no one) signs, written as PEM
/// files into a folder of the test's own.
class TestPki {
public:
    explicit TestPki(const QString &dir); ///< makes the authority; throws std::runtime_error
    ~TestPki();
    TestPki(const TestPki &) = delete;
    TestPki &operator=(const TestPki &) = delete;

    struct Issued {
        QString chain; ///< the server's certificate
        QString key;
    };
    enum class Signer { Authority, Itself };
    /// A server certificate named by subjectAltName (e.g. "IP:127.0.0.1,DNS:localhost"), valid from
    /// notBeforeDays to notAfterDays around now, signed by the authority or by its own key.
    Issued issue(const QString &name, const QString &subjectAltName, long notBeforeDays = -1, long notAfterDays = 30,
                 Signer signer = Signer::Authority);
    QString authorityFile() const { return m_authorityFile; }

private:
    struct Keys;
    QString m_dir;
    QString m_authorityFile;
    Keys *m_keys;
};

} // namespace brevio::test
