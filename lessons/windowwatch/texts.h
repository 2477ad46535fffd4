#pragma once
// The lesson's long texts (explanations, notes), from its texts resource.
#include "lessontexts.h"

namespace windowwatch {

inline QStringList textLines(const QString& key) { return lesson::lessonTexts(QStringLiteral("windowwatch")).lines(key); }

} // namespace windowwatch
