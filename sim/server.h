#pragma once
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace brevio::sim {

/// SQL Server types a result column can be declared with.
enum class SqlType { Int, SmallInt, Bit, Real, Float, Decimal, DateTime, VarChar, NVarChar, Text, NText };

struct Column {
    QString name;
    SqlType type;
    int size = 0;       ///< characters for VarChar/NVarChar; 0 means (max)
    int precision = 0;  ///< Decimal only
    int scale = 0;      ///< Decimal only
};

/// One statement the server answers: its text exactly as it arrives (after the driver turned ? into @P1…),
/// an SQLite implementation (parameters as ?1, ?2 … in the order @P1, @P2 …; several statements separated by ';'
/// give intermediate row counts, the last SELECT gives the result) and the declared result columns.
struct Entry {
    QString statement;
    QString implementation;
    std::vector<Column> columns;
};

/// A parameter as it arrived: its declared SQL Server type as the client wrote it ("nvarchar(4000)", "int", …)
/// and its value (a null QVariant of the matching metatype for NULL: QMetaType::Int, QString, Double, QDateTime …).
struct ReceivedParam { QString declaredType; QVariant value; };
struct Received { QString database; QString text; std::vector<ReceivedParam> params; };

/// Database files: <dataDir>/<name>.sqlite, created with the centre's schema; each holds its own accounts.
void createDatabase(const QString &dataDir, const QString &name, const QString &login, const QString &password);
/// Sets the language of a login of a database file ("us_english" at creation; "Português", "British", … read
/// "yyyy-MM-dd" as year, day, month in implicit conversions to datetime, as SQL Server does). Throws std::runtime_error
/// for an unknown login or language.
void setLoginLanguage(const QString &dataDir, const QString &name, const QString &login, const QString &language);
/// Runs plain SQLite SQL on a database file (fixtures: inserts of test rows). Throws std::runtime_error on error.
void execute(const QString &dataDir, const QString &name, const QString &sqliteSql);

/// Whether the server can encrypt: with TLS offered, it encrypts the login of a client that asks for encryption
/// when available, and the whole session of a client that requires it, as SQL Server does.
enum class Tls { Offered, None };
/// A certificate the server presents instead of the one it makes at start, as a server with an installed
/// certificate does: PEM files of the chain (the server's own certificate first) and of its key.
struct TlsIdentity {
    QString certificateChainFile;
    QString keyFile;
};
class TlsContext;

class Server {
public:
    /// Starts serving at once on address:port (port 0 picks a free one); one thread per connection.
    explicit Server(const QString &dataDir, const QString &address = QStringLiteral("127.0.0.1"), quint16 port = 0,
                    Tls tls = Tls::Offered);
    /// Offers TLS with the identity given. Throws std::runtime_error when its files cannot be used.
    Server(const QString &dataDir, const QString &address, quint16 port, const TlsIdentity &identity);
    ~Server();   ///< stops listening and closes every connection
    quint16 port() const;
    void addEntry(Entry entry);                 ///< extra statements for tests, beside the built-in catalogue
    /// From now on keeps the statements received, the latest ones within byteLimit bytes of texts and values;
    /// a server that was not asked keeps nothing.
    void recordReceived(qsizetype byteLimit = 64 * 1024 * 1024);
    std::vector<Received> received() const;    ///< the statements recorded, in order (thread-safe)
    void clearReceived();
    /// While set, every statement is received and recorded but its answer waits (an attention ends the wait).
    void holdReplies(bool hold);
private:
    Server(const QString &dataDir, const QString &address, quint16 port, std::unique_ptr<TlsContext> tls);
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace brevio::sim
