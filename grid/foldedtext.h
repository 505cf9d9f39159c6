#pragma once
#include <QString>
#include <string>

namespace brevio {

/// Text folded for matching: case-folded, accents removed ("Ação" and "acao" fold alike).
QString foldedText(QStringView text);
/// Appends text folded, in UTF-8, to into: half the bytes of UTF-16 for the centre's texts, and a folded text
/// holds another exactly where its UTF-8 holds the other's.
void appendFoldedUtf8(QStringView text, std::string &into);

} // namespace brevio
