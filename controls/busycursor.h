#pragma once
#include <QApplication>

namespace brevio {

/// The busy mouse cursor while alive; the default cursor again when it ends, also when an error unwinds.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace brevio
