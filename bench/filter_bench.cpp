// Quick filter over 200,000 rows: time per keystroke of the grid's filter against a plain scan of the
// same texts, typed as an operator would ("desvio", one key at a time).
#include "grid/gridfilter.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

namespace {

constexpr int rows = 200'000;
constexpr int columns = 10;

/// Event-like rows held as plain strings, as the result set's model hands out display text.
class Rows : public QAbstractTableModel {
public:
    Rows()
    {
        const char *events[] = {"Desvio de rota", "Parada não programada", "Entrada em alvo", "Saída de alvo",
                                "Posição", "Violação de baú", "Botão de pânico"};
        const char *cities[] = {"São Paulo", "Curitiba", "Santos", "Campinas", "Joinville", "Londrina"};
        m_cells.reserve(size_t(rows) * columns);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                m_cells.push_back(c == 0   ? QString::fromUtf8(events[r % 7])
                                  : c == 1 ? QString::fromUtf8(cities[(r / 7) % 6])
                                           : QStringLiteral("%1/%2 %3").arg(r % 28 + 1).arg(c).arg(r * 31 % 100000));
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(m_cells[size_t(index.row()) * columns + size_t(index.column())])
                                       : QVariant();
    }
    const QString &cell(int r, int c) const { return m_cells[size_t(r) * columns + size_t(c)]; }

private:
    std::vector<QString> m_cells;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Rows model;
    brevio::GridFilterModel filter(nullptr);
    filter.setSourceModel(&model);
    std::vector<int> all(columns);
    for (int c = 0; c < columns; ++c)
        all[size_t(c)] = c;

    // Baseline: every key scans every row's joined, folded text from scratch.
    std::vector<QString> texts(rows);
    for (int r = 0; r < rows; ++r) {
        QString line;
        for (int c = 0; c < columns; ++c)
            line += model.cell(r, c) + QChar(u'\x1f');
        texts[size_t(r)] = brevio::foldedText(line);
    }

    const QString typed = QStringLiteral("desvio");
    QElapsedTimer timer;
    timer.start();
    filter.setFilter(typed.left(1), all); // the first key also reads the rows' texts once
    const double firstKey = double(timer.nsecsElapsed()) / 1e6;
    double ours = 0, bare = 0;
    int shown = 0;
    for (qsizetype n = 2; n <= typed.size(); ++n) {
        timer.restart();
        filter.setFilter(typed.left(n), all);
        ours += double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        int matched = 0;
        const QString needle = brevio::foldedText(typed.left(n));
        for (const QString &text : texts)
            matched += text.contains(needle) ? 1 : 0;
        bare += double(timer.nsecsElapsed()) / 1e6;
        shown = filter.rowCount();
        if (matched != shown)
            std::printf("mismatch: %d against %d\n", shown, matched);
    }
    const double keys = double(typed.size() - 1);
    std::printf("%d rows, first key (reads the texts) %.1f ms\n", rows, firstKey);
    std::printf("per key: filter %.2f ms, plain scan %.2f ms; %d rows shown\n", ours / keys, bare / keys, shown);
    std::printf("filter ratio %.2f (goal: at most 50 ms per key)\n", ours / bare);
    return 0;
}
