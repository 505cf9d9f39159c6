/*
 * Looks parameters up by name without regard to case and returns the first match in declared
 * order. The const overloads forward to the non-const ones, and paramByName turns a miss into a
 * DataError naming the parameter.
 */
#include "data/param.h"
#include "data/dataerror.h"

namespace brevio {

Param::Param(QString name, ParamType type, QVariant initial)
    : m_name(std::move(name)), m_type(type), m_value(std::move(initial))
{
}

Param *ParamList::find(const QString &name)
{
    for (Param &p : m_params)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const Param *ParamList::find(const QString &name) const
{
    return const_cast<ParamList *>(this)->find(name);
}

Param &ParamList::paramByName(const QString &name)
{
    if (Param *p = find(name))
        return *p;
    throw DataError(QStringLiteral("Parameter '%1' not found").arg(name));
}

const Param &ParamList::paramByName(const QString &name) const
{
    return const_cast<ParamList *>(this)->paramByName(name);
}

} // namespace brevio
