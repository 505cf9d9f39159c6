/*
 * Lays out the main window's top bar with fixed geometry. Labels and criteria editors are anchored
 * to the left; the version label and the two picture buttons are kept at a fixed distance from the
 * right edge by a RightAnchors filter on the bar. The function also connects the exit button and
 * sets the keyboard tab order through the editors and buttons.
 */
#include "ui/frmbrevio.h"

#include "ui/buttons.h"
#include "ui/dateedit.h"
#include "ui/lookwidgets.h"
#include "ui/maskedit.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QToolButton>
#include <limits>

namespace brevio {

namespace {

/// Keeps children at a fixed distance from their parent's right edge.
class RightAnchors : public QObject {
public:
    struct Anchor {
        QWidget *widget;
        int gap; ///< from the widget's right edge to the parent's
    };
    RightAnchors(QWidget *parent, QList<Anchor> anchors) : QObject(parent), m_anchors(std::move(anchors))
    {
        parent->installEventFilter(this);
    }

protected:
    // On each resize of the parent, every anchored widget keeps its y and moves so that its right
    // edge is gap pixels from the parent's right edge. For example, a width of 964 with gap 3 and
    // a 42-pixel button gives x = 964 - 3 - 42 = 919.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            const int width = static_cast<QWidget *>(watched)->width();
            for (const Anchor &a : std::as_const(m_anchors))
                a.widget->move(width - a.gap - a.widget->width(), a.widget->y());
        }
        // Returns false so the parent still handles the resize itself.
        return false;
    }

private:
    QList<Anchor> m_anchors;
};

QFont boldFont(const char *family)
{
    QFont font(QString::fromLatin1(family), 8);
    font.setBold(true);
    return font;
}

// Only the WindowText role changes, so the widget keeps the rest of its palette.
void paintText(QWidget *widget, Qt::GlobalColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// Sets the object name and returns the same pointer with its own type, so creating, naming and
// assigning fit in one expression.
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

void TfrmBrevio::BuildTopBar()
{
    QWidget *bar = Panel1;
    Label1 = named(new QLabel(QStringLiteral("Viagem"), bar), "Label1");
    edtViagem = named(new QLineEdit(bar), "edtViagem");
    edtViagem->setMaxLength(std::numeric_limits<int>::max()); // no limit, not the toolkit's 32,767
    Label7 = named(new QLabel(QStringLiteral("Veículo"), bar), "Label7");
    edtVeiculo = named(new MaskEdit(bar), "edtVeiculo");
    // In Qt's mask syntax, > upper-cases what follows: three required letters, a dash, a required
    // digit, a required letter or digit, then two required digits; _ shows the unfilled positions.
    edtVeiculo->setInputMask(QStringLiteral(">AAA-0N00;_"));
    cxLabel1 = new StyledLabel(QStringLiteral("cxLabel1"), QStringLiteral("Data inicial"), bar);
    edtDataInicial = new DateEdit(QStringLiteral("edtDataInicial"), bar);
    cxLabel2 = new StyledLabel(QStringLiteral("cxLabel2"), QStringLiteral("Data final"), bar);
    edtDataFinal = new DateEdit(QStringLiteral("edtDataFinal"), bar);
    lblDominios = named(new QLabel(QStringLiteral("Selecione o domínio de trabalho"), bar), "lblDominios");
    lblDominios->setFont(boldFont("MS Sans Serif"));
    cmbDominios = named(new QComboBox(bar), "cmbDominios");
    cxButton1 = actionButton(QStringLiteral("cxButton1"), bar, actTrocarDominio);
    cxLabel3 = new StyledLabel(QStringLiteral("cxLabel3"), QStringLiteral("Versão: 02.31224-68 (Pollywogs)"), bar);
    cxLabel3->setFont(boldFont("Segoe UI"));
    cxLabel3->setAlignment(Qt::AlignRight | Qt::AlignTop);
    paintText(cxLabel3, Qt::red);
    btnHelpRespAuto = pictureButton(QStringLiteral("btnHelpRespAuto"), bar, nullptr, pictures::help);
    btnSair = pictureButton(QStringLiteral("btnSair"), bar, nullptr, pictures::exit);
    connect(btnSair, &QToolButton::clicked, this, &TfrmBrevio::btnSairClick);

    struct Place {
        QWidget *widget;
        QRect geometry; // left-anchored, in the design's 964-pixel-wide bar
    };
    const Place places[] = {
        {Label1, {8, 5, 90, 14}},          {edtViagem, {8, 20, 90, 22}},
        {Label7, {106, 5, 80, 14}},        {edtVeiculo, {106, 20, 80, 22}},
        {cxLabel1, {194, 5, 100, 14}},     {edtDataInicial, {194, 20, 100, 22}},
        {cxLabel2, {302, 5, 100, 14}},     {edtDataFinal, {302, 20, 100, 22}},
        {lblDominios, {410, 5, 240, 14}},  {cmbDominios, {410, 20, 240, 22}},
        {cxButton1, {656, 19, 70, 24}},    {cxLabel3, {664, 4, 206, 14}},
        {btnHelpRespAuto, {874, 2, 42, 42}}, {btnSair, {919, 2, 42, 42}},
    };
    for (const Place &p : places)
        p.widget->setGeometry(p.geometry);
    // Each gap matches the design geometry above, measured from the 964-pixel bar: for example,
    // 964 - 94 - 206 = 664 for cxLabel3. The first resize therefore leaves these widgets where
    // they were placed.
    new RightAnchors(bar, {{cxLabel3, 94}, {btnHelpRespAuto, 48}, {btnSair, 3}});

    // Each setTabOrder call links one pair, so focus runs through the array in order; btnSair
    // comes before btnHelpRespAuto, even though it sits to its right.
    QWidget *const order[] = {edtViagem, edtVeiculo, edtDataInicial, edtDataFinal,
                              cmbDominios, cxButton1, btnSair, btnHelpRespAuto};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

} // namespace brevio
