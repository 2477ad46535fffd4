#pragma once
// Each lesson's user-visible long texts (explanations, notes, message tables, box texts) live in
// lessons/<lesson>/texts.txt, compiled in as the resource :/texts/<lesson>.txt. The file is UTF-8:
//   # comment            (only before the first section)
//   @@ key               starts a section; every following line up to the next @@ line is one
//                        text line of the section, exactly as written
// Trailing empty lines of a section are dropped. A line whose last character is ¶ has that one
// character removed: it guards trailing blanks against editors, and a lone ¶ is an empty line.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace lesson {

class LessonTexts {
public:
    // Reads a texts file; on a malformed one returns nothing and says why in `error`, naming the
    // file (`source`) and the line.
    static std::optional<LessonTexts> parse(const QString& source, const QByteArray& data, QString* error);

    // A section's lines. A missing key is fatal, naming the file and the key.
    QStringList lines(const QString& key) const;
    QString joined(const QString& key, const QString& sep = QStringLiteral("\r\n")) const;
    bool has(const QString& key) const { return m_sections.contains(key); }
    QStringList keys() const { return m_order; }
    QString source() const { return m_source; }

private:
    QString m_source;
    QMap<QString, QStringList> m_sections;
    QStringList m_order;
};

// The texts of a lesson, loaded once from :/texts/<lesson>.txt. A missing or malformed file is
// fatal, with a message naming the file.
const LessonTexts& lessonTexts(const QString& lesson);

} // namespace lesson
