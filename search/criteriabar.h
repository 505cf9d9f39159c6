#pragma once
#include "controls/criteriasource.h"

#include <QWidget>

class QDate;
class QLabel;
class QLineEdit;

namespace brevio {

class DateEdit;
class StyledLabel;
class TVantClientDataSet;
struct SearchCriteria;

/// The top bar's search criteria: trip, plate and the two dates, with their typing rules and checks.
/// Its editors stand where the design puts them in the 47-pixel bar it is laid over.
class CriteriaBar : public QWidget, public CriteriaSource {
    Q_OBJECT
public:
    explicit CriteriaBar(QWidget *parent);

    QLineEdit *tripEditor() const { return edtViagem; }
    /// The editors in the bar's focus order.
    QList<QWidget *> focusOrder() const;

    SearchCriteria ReadSearchCriteria() const;
    bool ValidateSearchCriteria() override;
    static int DaysBetweenDates(double first, double second);
    void EncodeSearchCriteria(TVantClientDataSet &dataSet) const override;
    /// Enables the editors as the criteria typed so far and a shown domain allow.
    void UpdateEditorsEnabled(bool domainShown);
    /// Empties the four editors; says whether the trip editor was enabled before.
    bool Clear();
    /// Empties the editors, then fills them as the operator would type: the trip, or the plate (seven characters,
    /// without the hyphen) and the two dates. Each editor's rules run as on typing.
    void Enter(const QString &trip, const QString &plate, const QDate &start, const QDate &end);

signals:
    /// Any editor's value changed; sent after the bar's own rules ran on the change.
    void edited();
    /// The criterion typed last replaced the other one: what was found for it must go.
    void criterionReplaced();

private:
    void edtViagemKeyPress(QChar &key);
    void edtViagemPropertiesEditValueChanged();
    void edtVeiculoPropertiesEditValueChanged();

    QLabel *Label1 = nullptr;
    QLineEdit *edtViagem = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *edtVeiculo = nullptr;
    StyledLabel *cxLabel1 = nullptr;
    DateEdit *edtDataInicial = nullptr;
    StyledLabel *cxLabel2 = nullptr;
    DateEdit *edtDataFinal = nullptr;
};

} // namespace brevio
