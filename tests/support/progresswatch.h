#pragma once
#include <functional>

class QWidget;

namespace brevio::test {

/// The progress display while it shows; null otherwise.
QWidget *shownProgressDisplay();

/// Runs action once, from the event loop, as soon as the progress display shows: inside the window's wait, where
/// the test's own code does not run. A watch whose display never showed is dropped with the next one set.
void whenProgressShows(std::function<void(QWidget *display)> action);

} // namespace brevio::test
