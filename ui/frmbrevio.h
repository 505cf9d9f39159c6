#pragma once
#include <QMainWindow>

namespace brevio {

/// The program's only working window. Its members keep the names the operators' documentation uses;
/// each feature folder defines the handlers that belong to it and builds its own tab.
class TfrmBrevio : public QMainWindow {
    Q_OBJECT
public:
    /// Builds the layout and runs the start sequence against the configuration file at configPath.
    explicit TfrmBrevio(const QString &configPath, QWidget *parent = nullptr);
    ~TfrmBrevio() override;

    /// True when the start sequence failed and asked the program to end before the operator uses the window.
    bool terminationRequested() const { return m_terminationRequested; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // start-up (app/)
    void FormCreate();
    void FormShow();
    void btnSairClick();
    void requestTermination();

    QString m_configPath;
    bool m_terminationRequested = false;
};

} // namespace brevio
