#pragma once
#include "sim/server.h"
#include "sim/sqlerror.h"
#include "sim/wire.h"

#include <functional>
#include <variant>
#include <vector>

namespace brevio::sim {

namespace done {
enum : uint16_t { Final = 0x00, More = 0x01, Error = 0x02, Count = 0x10, Attention = 0x20 };
}
enum DoneToken : uint8_t { Done = 0xFD, DoneProc = 0xFE, DoneInProc = 0xFF };

/// A value as SQLite gives it, before it is encoded as a declared column type.
using Cell = std::variant<std::monostate, qint64, double, QString>;

/// Writes reply tokens; remembers where the last DONE's status lies so a batch can clear its MORE bit.
class TokenWriter : public Writer {
public:
    void envChange(uint8_t type, const QString &newValue, const QString &oldValue);
    void envChangeCollation();
    void message(bool error, int number, int state, int severity, const QString &text, const QString &procedure = {});
    void error(const SqlError &e) { message(true, e.number, e.state, e.severity, e.message, e.procedure); }
    void loginAck(uint32_t tdsVersion);
    void done(uint8_t token, uint16_t status, uint64_t rowCount = 0);
    void returnStatus(int32_t status);
    void returnValueInt(uint16_t ordinal, const QString &name, int32_t value);
    void colMetadata(const std::vector<Column> &columns);
    /// Throws SqlError when a cell does not fit its column's type.
    void row(const std::vector<Column> &columns, const std::vector<Cell> &cells);
    void clearLastMore();
    /// Hands the whole packets waiting in buf to stream, which sends them and removes them from buf, once more
    /// than a packet is waiting; true when it did. A reply without stream is sent whole at its end.
    bool flushFull();
    std::function<void(QByteArray &)> stream;
    qsizetype packetPayload = 4096 - 8;
private:
    void typeInfo(const Column &c);
    void value(const Column &c, const Cell &cell);
    qsizetype lastDoneStatus = -1;
};

} // namespace brevio::sim
