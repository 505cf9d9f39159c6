#pragma once
#include <QWidget>

namespace brevio {

class TVantClientDataSet;

namespace track {
class TrackView;
}

/// The trip's track, "Trajeto": a window of its own over the event list's positions (and the
/// history's, when it holds any). It follows both lists and the list's focused event; a click on a
/// marker focuses that event in the list, so the grid and the detail tabs follow as on a key.
class TrackWindow : public QWidget {
    Q_OBJECT
public:
    TrackWindow(TVantClientDataSet *cdsPrincipal, TVantClientDataSet *cdsCheckPoint, QWidget *parent);
    track::TrackView *view() const { return m_view; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    /// Reads and projects the positions again now if shown, else at the next show.
    void listsChanged();
    void reload();
    void followFocus();
    void focusEvent(int row);

    TVantClientDataSet *cdsPrincipal;
    TVantClientDataSet *cdsCheckPoint;
    track::TrackView *m_view;
    bool m_stale = true;
};

} // namespace brevio
