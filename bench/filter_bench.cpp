// Quick filter over 200,000 rows, typed as an operator would ("desvio", one key at a time): the first key, which
// also reads the rows' texts, against its goal of 100 ms; each later key against a competent baseline doing the
// same work on texts it read beforehand: searching only the rows that matched the previous key. Both alternate
// key by key, each going first in every other round.
#include "measure.h"

#include "grid/gridfilter.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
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
    std::vector<int> all(columns);
    for (int c = 0; c < columns; ++c)
        all[size_t(c)] = c;

    // The baseline's texts: each row's cells joined and folded, read once before any key.
    std::vector<QString> texts(rows);
    for (int r = 0; r < rows; ++r) {
        QString line;
        for (int c = 0; c < columns; ++c)
            line += model.cell(r, c) + QChar(u'\x1f');
        texts[size_t(r)] = brevio::foldedText(line);
    }

    constexpr int rounds = 20; // even: each side goes first in half of them
    const QString typed = QStringLiteral("desvio");
    std::vector<double> firstKeys;
    std::vector<std::vector<double>> ratios(size_t(typed.size())), oursMs(size_t(typed.size())), bareMs(size_t(typed.size()));
    int shown = 0, mismatches = 0;
    for (int round = 0; round < rounds; ++round) {
        filter.setSourceModel(&model); // forgets the texts read in the last round
        QElapsedTimer timer;
        timer.start();
        filter.setFilter(typed.left(1), all);
        firstKeys.push_back(double(timer.nsecsElapsed()) / 1e6);
        std::vector<int> matched;
        const QString first = brevio::foldedText(typed.left(1));
        for (int r = 0; r < rows; ++r)
            if (texts[size_t(r)].contains(first))
                matched.push_back(r);
        for (qsizetype n = 2; n <= typed.size(); ++n) {
            double ours = 0, bare = 0;
            auto filterKey = [&] {
                timer.restart();
                filter.setFilter(typed.left(n), all);
                ours = double(timer.nsecsElapsed()) / 1e6;
            };
            auto baselineKey = [&] {
                timer.restart();
                const QString needle = brevio::foldedText(typed.left(n));
                std::vector<int> narrowed;
                for (int r : matched)
                    if (texts[size_t(r)].contains(needle))
                        narrowed.push_back(r);
                matched = std::move(narrowed);
                bare = double(timer.nsecsElapsed()) / 1e6;
            };
            // Whichever goes second finds the caches as the first left them: each goes first in every other round.
            if (round % 2) {
                baselineKey();
                filterKey();
            } else {
                filterKey();
                baselineKey();
            }
            ratios[size_t(n - 1)].push_back(ours / bare);
            oursMs[size_t(n - 1)].push_back(ours);
            bareMs[size_t(n - 1)].push_back(bare);
            shown = filter.rowCount();
            mismatches += int(matched.size()) != shown ? 1 : 0;
        }
    }
    if (mismatches > 0)
        return brevio::bench::measuredNothing("the filter and the baseline kept different rows");
    if (shown == 0)
        return brevio::bench::measuredNothing("no row matched the typed text");
    std::printf("%d rows, first key (reads the texts) %.1f ms (median of %d rounds; goal: at most 100 ms)\n", rows,
                brevio::bench::median(firstKeys), rounds);
    double worst = 0;
    for (qsizetype n = 2; n <= typed.size(); ++n) {
        const double ratio = brevio::bench::median(ratios[size_t(n - 1)]);
        std::printf("key %lld \"%s\": %.2f ms, baseline %.2f ms, ratio %.2f\n", static_cast<long long>(n),
                    qPrintable(typed.left(n)), brevio::bench::median(oursMs[size_t(n - 1)]),
                    brevio::bench::median(bareMs[size_t(n - 1)]), ratio);
        worst = std::max(worst, ratio);
    }
    std::printf("%d rows shown; filter ratio %.2f (the worst later key's median; goal: at most 1.1)\n", shown, worst);
    brevio::bench::printLoadAverage();
    return 0;
}
