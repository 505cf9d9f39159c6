#pragma once
#include <QString>
#include <stdexcept>

namespace brevio {

/// Every failure of the data-access layer; what() is the driver's diagnostic text or our own message.
class DataError : public std::runtime_error {
public:
    explicit DataError(const QString &text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromUtf8(what()); }
};

/// The operator stopped the work; what() says so in the operator's words.
class Cancelled : public DataError {
public:
    using DataError::DataError;
};

/// The server sent nothing for the longest wait the site allows: the driver cancelled the statement as the
/// operator would have; what() says so in the operator's words.
class ServerSilent : public Cancelled {
public:
    using Cancelled::Cancelled;
};

/// The operator stopped the work but the server did not confirm it in time: the connection was dropped.
class CancelUnconfirmed : public Cancelled {
public:
    using Cancelled::Cancelled;
};

/// The server can no longer be reached through the connection; the next use reconnects.
class ConnectionLost : public DataError {
public:
    using DataError::DataError;
};

} // namespace brevio
