#pragma once
// The lesson's long texts (explanations, notes), from its texts resource.
#include <QStringList>

namespace windowwatch {

QStringList textLines(const QString& key);

} // namespace windowwatch
