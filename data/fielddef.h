#pragma once
#include <QString>
#include <vector>

namespace brevio {

/// Field types in use: text of a maximum size, 32- and 16-bit integers, single and double floats,
/// exact decimal (19,4), date-time, long text and boolean.
enum class FieldType { Text, Integer, SmallInt, Single, Float, BCD, DateTime, Memo, Boolean };

/// One declared field of a result set, as the owning feature declares it.
struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;          ///< characters, for Text
    QString displayLabel{};  ///< empty: the name is shown
    QString displayFormat{}; ///< optional: a QDateTime pattern for date-times, decimals ("0.00") for numbers
};

using FieldDefs = std::vector<FieldDef>;

const char *fieldTypeName(FieldType type);

/// Integers, floats and exact decimals: the types shown right-aligned.
inline bool isNumeric(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::SmallInt || t == FieldType::Single || t == FieldType::Float
           || t == FieldType::BCD;
}

} // namespace brevio
