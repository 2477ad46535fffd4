// Until the shared texts loader is in, the lesson reads its resource here.
#include "texts.h"

#include <QFile>
#include <QHash>

namespace windowwatch {

namespace {
// Splits the resource into sections: a line starting with "@@ " names the section, and the lines
// after it belong to it; lines before the first header are skipped.
QHash<QString, QStringList> load()
{
    QFile file(QStringLiteral(":/texts/windowwatch.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the texts of windowwatch (:/texts/windowwatch.txt) are missing");
    QHash<QString, QStringList> sections;
    QString key;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.startsWith(QLatin1String("@@ "))) {
            key = line.mid(3).trimmed();
            continue;
        }
        if (key.isEmpty())
            continue;
        // One trailing U+00B6 character is removed from a line before it is stored.
        if (line.endsWith(QChar(0x00B6)))
            line.chop(1);
        sections[key] << line;
    }
    // Empty lines at the end of each section are dropped, such as the one a final newline leaves;
    // empty lines inside a section stay.
    for (QStringList& s : sections)
        while (!s.isEmpty() && s.last().isEmpty())
            s.removeLast();
    return sections;
}
} // namespace

QStringList textLines(const QString& key)
{
    // Loaded once, on the first call, and shared by later calls; a missing resource or an unknown
    // key stops the program through qFatal.
    static const QHash<QString, QStringList> sections = load();
    if (!sections.contains(key))
        qFatal("windowwatch.txt has no text %s", qPrintable(key));
    return sections.value(key);
}

} // namespace windowwatch
