#pragma once
#include "track/geo.h"
#include "track/markergrid.h"
#include "track/trackdata.h"
#include "track/trackpainter.h"

#include <QWidget>
#include <optional>

namespace brevio::track {

/// Draws a track: the history as a fine light line, the events as a line with a marker each,
/// coloured by kind, the focused one ringed; a scale bar, a north arrow and a legend over them.
/// Positions are projected once per setTrack; each paint only places and thins them. The wheel
/// zooms around the mouse and dragging moves the track; a new track or size shows it whole again.
class TrackView : public QWidget {
    Q_OBJECT
public:
    explicit TrackView(QWidget *parent = nullptr);

    void setTrack(TrackData track);
    /// Rings the marker of list row row; -1 (or a row without a marker) rings none.
    void setFocusedRow(int row);
    int focusedRow() const { return m_focusedRow; }
    int markerCount() const { return int(m_track.events.size()); }
    const TrackData &track() const { return m_track; }
    /// Where the marker of list row row is drawn; null when it has none.
    QPointF markerPosition(int row) const;

signals:
    /// The operator clicked the marker of list row row.
    void markerClicked(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    /// Fits the whole track to the widget, once per track or size.
    void place();
    /// Puts the markers where the fit shows them, for drawing and for clicks.
    void placeMarkers();
    int markerIndexOf(int row) const;

    TrackData m_track;
    int m_focusedRow = -1;
    ScreenFit m_whole; ///< the fit that shows the whole track
    ScreenFit m_fit;   ///< the fit shown, zoomed and moved from the whole
    std::optional<QPointF> m_dragFrom;
    std::vector<QPointF> m_markers; ///< screen points of the events
    MarkerGrid m_hits;
    TrackPainter m_painter;
};

} // namespace brevio::track
