#pragma once
#include <QString>

namespace brevio::sim {

/// Writes the demo centre into dir unless the current version of it is already there (an older one is replaced).
void writeDemo(const QString &dir);
/// Points the demo's catalogue at server (host,port) and writes dir/brevio.INI for the product.
void pointDemoAt(const QString &dir, const QString &server);

} // namespace brevio::sim
