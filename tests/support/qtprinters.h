/*
 * GoogleTest uses these PrintTo overloads in failure messages: QString quoted, QVariant as its
 * type name and text, QDate as an ISO date.
 */
#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include <ostream>

// Readable values in GoogleTest's failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QVariant &v, std::ostream *os) { *os << v.typeName() << ' ' << v.toString().toStdString(); }
inline void PrintTo(const QDate &d, std::ostream *os) { *os << d.toString(Qt::ISODate).toStdString(); }
