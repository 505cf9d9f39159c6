#pragma once
#include "data/values.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace brevio {

enum class ParamType { Integer, Text, Decimal, Float, DateTime };

/// A named input parameter: a type and a value that may be null. A typed setter also sets the type;
/// clear() makes the value null and keeps the type.
class Param {
public:
    Param(QString name, ParamType type, QVariant initial = {});

    const QString &name() const { return m_name; }
    ParamType type() const { return m_type; }
    bool isNull() const { return !m_value.isValid(); }
    /// int, QString, Decimal, double, or double days for date-times; invalid when null.
    const QVariant &value() const { return m_value; }

    void setAsInteger(qint32 v) { set(ParamType::Integer, v); }
    void setAsString(const QString &v) { set(ParamType::Text, v); }
    void setAsBCD(Decimal v) { set(ParamType::Decimal, QVariant::fromValue(v)); }
    void setAsFloat(double v) { set(ParamType::Float, v); }
    /// Days since 30 December 1899.
    void setAsDateTime(double days) { set(ParamType::DateTime, days); }
    void clear() { m_value = QVariant(); }
    /// A date-time compared with a SQL Server datetime column travels as ISO 8601 text, which the server converts
    /// to datetime's 1/300 s; as the driver's datetime2 it would widen the column instead and miss .003 and .007.
    void setTravelsAsDatetime(bool on) { m_asDatetime = on; }
    bool travelsAsDatetime() const { return m_asDatetime; }

private:
    void set(ParamType type, QVariant v)
    {
        m_type = type;
        m_value = std::move(v);
    }
    QString m_name;
    ParamType m_type;
    QVariant m_value;
    bool m_asDatetime = false;
};

/// Parameters in declared order, found by name without regard to case.
class ParamList {
public:
    ParamList() = default;
    explicit ParamList(std::vector<Param> params) : m_params(std::move(params)) {}

    /// Throws DataError naming the parameter when there is none of that name.
    Param &paramByName(const QString &name);
    const Param &paramByName(const QString &name) const;
    /// Null when there is none of that name.
    Param *find(const QString &name);
    const Param *find(const QString &name) const;
    const std::vector<Param> &items() const { return m_params; }
    qsizetype size() const { return qsizetype(m_params.size()); }

private:
    std::vector<Param> m_params;
};

} // namespace brevio
