#pragma once
#include <QDialog>

class QLabel;

namespace brevio {

/// The help window of the automatic responses: one picture on white, shown at its natural size from the
/// top-left corner. A sizeable window with the usual title-bar buttons and nothing else in it.
class TfrmHelpRespAuto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHelpRespAuto(QWidget *owner);

    QLabel *Image1 = nullptr;

protected:
    /// Centred over the owner, also where that leaves part of the window off the screen.
    void showEvent(QShowEvent *event) override;
};

/// Shows a fresh help window modally over owner and frees it when it is closed, or when showing it fails;
/// an owner that goes first takes the window with it.
void ShowHelpRespAuto(QWidget *owner);

/// The picture TfrmHelpRespAuto shows (drawn by details/helppicture/drawhelprespauto.cpp).
inline constexpr char helpRespAutoPicture[] = ":/details/helprespauto.png";

} // namespace brevio
