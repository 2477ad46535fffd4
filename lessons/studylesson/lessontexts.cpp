/*
 * Parses a lesson's texts resource into named sections of lines and caches one parsed copy per
 * lesson. parse decodes UTF-8, rejects carriage returns and walks the lines, opening a section at
 * each "@@ key" line. It then drops each section's trailing empty lines and strips one guard
 * character per line. lessonTexts loads :/texts/<lesson>.txt on the first request and keeps it in
 * a static map, so the references it returns stay valid.
 */
#include "lessontexts.h"

#include <QFile>
#include <QStringDecoder>
#include <map>

namespace lesson {

namespace {
const QChar Guard(0x00B6); // ¶
const QString SectionMark = QStringLiteral("@@");
} // namespace

std::optional<LessonTexts> LessonTexts::parse(const QString& source, const QByteArray& data, QString* error)
{
    // A positive line gives a "source:line: why" message; 0 marks a fault of the whole file and
    // gives "source: why".
    auto fail = [&](int line, const QString& why) {
        if (error)
            *error = line > 0 ? QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(why) : source + QStringLiteral(": ") + why;
        return std::nullopt;
    };
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(data);
    if (decode.hasError())
        return fail(0, QStringLiteral("is not UTF-8"));
    if (text.contains(QLatin1Char('\r')))
        return fail(0, QStringLiteral("has carriage returns (lines must end in LF alone)"));

    LessonTexts t;
    t.m_source = source;
    QStringList lines = text.split(QLatin1Char('\n'));
    // Splitting "a\nb\n" gives "a", "b" and a last "", and that empty tail comes from the final
    // newline, not from the text.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the file's final newline
    QStringList* section = nullptr;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(SectionMark)) {
            if (!line.startsWith(SectionMark + QLatin1Char(' ')))
                return fail(i + 1, QStringLiteral("a section line is \"@@ key\""));
            // mid(3) skips "@@ "; for example "@@ notes.ole " yields the key "notes.ole", while
            // "@@ two words" fails.
            const QString key = line.mid(3).trimmed();
            if (key.isEmpty() || key.contains(QLatin1Char(' ')))
                return fail(i + 1, QStringLiteral("a section needs one key word after \"@@ \""));
            if (t.m_sections.contains(key))
                return fail(i + 1, QStringLiteral("the key \"%1\" appears twice").arg(key));
            // The QMap sorts its keys, so m_order keeps them in file order for keys().
            t.m_order << key;
            section = &t.m_sections[key];
            continue;
        }
        if (!section) {
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            return fail(i + 1, QStringLiteral("text before the first \"@@ key\" line"));
        }
        // Once a section has begun, every line is kept as written, including empty ones and ones
        // starting with '#'.
        section->append(line);
    }
    if (t.m_order.isEmpty())
        return fail(0, QStringLiteral("has no \"@@ key\" section"));
    for (QStringList& s : t.m_sections) {
        // Only trailing empties are removed, and this runs before the guard is stripped. A final
        // line holding a lone ¶ therefore survives as an empty line.
        while (!s.isEmpty() && s.back().isEmpty())
            s.removeLast();
        for (QString& l : s)
            if (l.endsWith(Guard))
                l.chop(1);
    }
    return t;
}

QStringList LessonTexts::lines(const QString& key) const
{
    auto it = m_sections.constFind(key);
    if (it == m_sections.constEnd())
        qFatal("%s: no text \"%s\" (a section \"@@ %s\" is missing)", qPrintable(m_source), qPrintable(key), qPrintable(key));
    return *it;
}

QString LessonTexts::joined(const QString& key, const QString& sep) const { return lines(key).join(sep); }

const LessonTexts& lessonTexts(const QString& lesson)
{
    // Parsed at most once per run. std::map keeps references to its elements valid when other
    // lessons are added later.
    static std::map<QString, LessonTexts> loaded;
    if (auto it = loaded.find(lesson); it != loaded.end())
        return it->second;
    const QString path = QStringLiteral(":/texts/") + lesson + QStringLiteral(".txt");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s: the texts of lesson \"%s\" are not compiled in (vbw_lesson_texts in its CMakeLists.txt)",
               qPrintable(path), qPrintable(lesson));
    QString error;
    std::optional<LessonTexts> texts = LessonTexts::parse(path, file.readAll(), &error);
    if (!texts)
        qFatal("%s", qPrintable(error));
    return loaded.emplace(lesson, std::move(*texts)).first->second;
}

} // namespace lesson
