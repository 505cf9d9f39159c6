#pragma once

class QWidget;

namespace brevio {

class TVantClientDataSet;

/// Builds the target page into page: the strip of the target's name, type and date of change across the top,
/// the grid of suppressed alert types (grdNGAAlvo) at the left, a third of the width, and the centre's
/// coordinates and radius at the right; editors read-only and in upper case, bound to alvo's current row.
void buildTargetView(QWidget *page, TVantClientDataSet *alvo, TVantClientDataSet *ngaAlvo);

} // namespace brevio
