/*
 * Builds the criteria bar's editors at fixed positions and wires their rules. A key filter limits
 * what the trip editor accepts. Text changes run the rules that keep a trip and a plate from
 * standing together, and then emit edited. Clear and Enter fill the editors through their setters,
 * so the trip and plate editors' textChanged connections run just as they do on typing.
 */
#include "search/criteriabar.h"

#include "controls/dateedit.h"
#include "controls/layoutkit.h"
#include "controls/lookwidgets.h"
#include "controls/maskedit.h"
#include "controls/messages.h"
#include "search/keyfilter.h"

#include <QLineEdit>
#include <limits>

namespace brevio {

CriteriaBar::CriteriaBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlCriterios"));
    Label1 = named(new QLabel(QStringLiteral("Viagem"), this), "Label1");
    edtViagem = named(new QLineEdit(this), "edtViagem");
    // The mask makes eight positions: letters uppercased by '>', a literal hyphen, then digit,
    // alphanumeric, digit, digit; '_' marks the unfilled positions, which maskedText reads as
    // blanks.
    edtViagem->setMaxLength(std::numeric_limits<int>::max()); // no limit, not the toolkit's 32,767
    Label7 = named(new QLabel(QStringLiteral("Veículo"), this), "Label7");
    edtVeiculo = named(new MaskEdit(this), "edtVeiculo");
    edtVeiculo->setInputMask(QStringLiteral(">AAA-0N00;_"));
    cxLabel1 = new StyledLabel(QStringLiteral("cxLabel1"), QStringLiteral("Data inicial"), this);
    edtDataInicial = new DateEdit(QStringLiteral("edtDataInicial"), this);
    cxLabel2 = new StyledLabel(QStringLiteral("cxLabel2"), QStringLiteral("Data final"), this);
    edtDataFinal = new DateEdit(QStringLiteral("edtDataFinal"), this);

    struct Place {
        QWidget *widget;
        QRect geometry; // in the design's top bar, whose left edge the criteria share
    };
    // Each caption sits at y 5 and is 14 pixels high, with its editor at y 20 and 22 pixels high.
    // The columns start at x 8, 106, 194 and 302, each 8 pixels after the one before it ends. The
    // last ends at 402, which leaves 8 pixels inside the bar's 410 width.
    const Place places[] = {
        {Label1, {8, 5, 90, 14}},      {edtViagem, {8, 20, 90, 22}},
        {Label7, {106, 5, 80, 14}},    {edtVeiculo, {106, 20, 80, 22}},
        {cxLabel1, {194, 5, 100, 14}}, {edtDataInicial, {194, 20, 100, 22}},
        {cxLabel2, {302, 5, 100, 14}}, {edtDataFinal, {302, 20, 100, 22}},
    };
    for (const Place &p : places)
        p.widget->setGeometry(p.geometry);
    setGeometry(0, 0, 410, 47);

    // The filter passes each typed character by reference, and edtViagemKeyPress sets it to a null
    // QChar to drop it.
    new KeyPressFilter(edtViagem, [this](QChar &key) { edtViagemKeyPress(key); });
    // Closing what was found for the other criterion can fail on the server like any open.
    connect(edtViagem, &QLineEdit::textChanged, this,
            [this] { messages::runReported(window(), [this] { edtViagemPropertiesEditValueChanged(); }); });
    connect(edtVeiculo, &QLineEdit::textChanged, this,
            [this] { messages::runReported(window(), [this] { edtVeiculoPropertiesEditValueChanged(); }); });
    // After the rules above, so that they see the enabled states from before the change, as between
    // two input events.
    connect(edtViagem, &QLineEdit::textChanged, this, &CriteriaBar::edited);
    connect(edtVeiculo, &QLineEdit::textChanged, this, &CriteriaBar::edited);
    connect(edtDataInicial, &DateEdit::dateChanged, this, &CriteriaBar::edited);
    connect(edtDataFinal, &DateEdit::dateChanged, this, &CriteriaBar::edited);
}

QList<QWidget *> CriteriaBar::focusOrder() const { return {edtViagem, edtVeiculo, edtDataInicial, edtDataFinal}; }

bool CriteriaBar::Clear()
{
    // Read first, because the clears below emit textChanged, which runs the bar's rules and edited
    // before Clear returns.
    const bool tripEditorEnabled = edtViagem->isEnabled();
    edtViagem->clear();
    edtVeiculo->clear();
    edtDataInicial->setValue({});
    edtDataFinal->setValue({});
    return tripEditorEnabled;
}

void CriteriaBar::Enter(const QString &trip, const QString &plate, const QDate &start, const QDate &end)
{
    // Clear's result is not needed here.
    Clear();
    edtViagem->setText(trip);
    // The plate arrives without its hyphen, so "ABC1D23" is typed as "ABC-1D23". An empty plate
    // leaves the editor clear.
    if (!plate.isEmpty())
        edtVeiculo->setText(plate.left(3) + u'-' + plate.mid(3));
    // Both dates are set even when a trip is given.
    edtDataInicial->setValue(start);
    edtDataFinal->setValue(end);
}

} // namespace brevio
