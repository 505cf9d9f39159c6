#include "grid/foldedtext.h"

#include <algorithm>
#include <array>

namespace brevio {

namespace {

// The general rule, one character at a time: its canonical parts without their accents, each case-folded.
void appendFoldedSlowly(QChar c, QString &into)
{
    for (const QChar part : QString(c).normalized(QString::NormalizationForm_D))
        if (part.category() != QChar::Mark_NonSpacing)
            into += part.toCaseFolded();
}

// Latin-1 (the centre's texts are nearly all of it) folded by the general rule once, in UTF-8: each of its
// characters that folds to exactly one, in as many bytes as that one takes; 0 bytes marks any other.
struct Utf8Fold {
    char bytes[3];
    unsigned char size;
};
constexpr size_t maxFoldBytes = 3;

const std::array<Utf8Fold, 256> &latin1Folds()
{
    static const std::array<Utf8Fold, 256> folds = [] {
        std::array<Utf8Fold, 256> table{};
        for (char16_t c = 0; c < 256; ++c) {
            QString folded;
            appendFoldedSlowly(QChar(c), folded);
            if (folded.size() != 1 || folded.front().isSurrogate())
                continue;
            const QByteArray utf8 = folded.toUtf8();
            std::copy(utf8.begin(), utf8.end(), table[c].bytes);
            table[c].size = static_cast<unsigned char>(utf8.size());
        }
        return table;
    }();
    return folds;
}

} // namespace

void appendFoldedUtf8(QStringView text, std::string &into)
{
    const std::array<Utf8Fold, 256> &folds = latin1Folds();
    for (qsizetype i = 0; i < text.size();) {
        // A run of characters folded by the table, written in place; then one the general way.
        qsizetype end = i;
        while (end < text.size() && text[end].unicode() < 256 && folds[text[end].unicode()].size != 0)
            ++end;
        size_t at = into.size();
        into.resize(at + size_t(end - i) * maxFoldBytes);
        for (; i < end; ++i) {
            const Utf8Fold &f = folds[text[i].unicode()];
            for (unsigned char b = 0; b < f.size; ++b)
                into[at++] = f.bytes[b];
        }
        into.resize(at);
        if (i == text.size())
            return;
        // A surrogate pair, which the rule leaves as it is, is kept whole.
        QString slow;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            slow = text.sliced(i, 2).toString();
            i += 2;
        } else {
            appendFoldedSlowly(text[i++], slow);
        }
        into += slow.toStdString();
    }
}

QString foldedText(QStringView text)
{
    std::string folded;
    folded.reserve(size_t(text.size()));
    appendFoldedUtf8(text, folded);
    return QString::fromStdString(folded);
}

} // namespace brevio
