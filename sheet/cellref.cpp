/*
 * Parses the sheet program's cell names, its single SELECT command and its sheet topics, each
 * checked against the sheet's size. parseSelect hands the quoted item to parseCell, and a failure
 * fills the optional `why` text for the caller.
 */
#include "cellref.h"

#include <QRegularExpression>

namespace sheet {

std::optional<CellRef> parseCell(const QString& item, int rows, int columns, QString* why)
{
    static const QRegularExpression pattern(QStringLiteral("^[Rr]([0-9]{1,9})[Cc]([0-9]{1,9})$"));
    const QRegularExpressionMatch m = pattern.match(item);
    if (!m.hasMatch()) {
        if (why) *why = QStringLiteral("「%1」はセルの名前 (R1C1 の形) ではありません").arg(item);
        return std::nullopt;
    }
    // Nine digits at most always fit in int; "R0C5" parses here as row 0 and is then refused by
    // the range check.
    const CellRef cell { m.captured(1).toInt(), m.captured(2).toInt() };
    if (cell.row < 1 || cell.row > rows || cell.column < 1 || cell.column > columns) {
        if (why) *why = QStringLiteral("%1 はシートの範囲 (R1C1 から R%2C%3) の外です").arg(item).arg(rows).arg(columns);
        return std::nullopt;
    }
    return cell;
}

std::optional<CellRef> parseSelect(const QString& command, int rows, int columns, QString* why)
{
    static const QRegularExpression pattern(QStringLiteral("^\\[SELECT\\(\"([^\"]*)\"\\)\\]$"));
    const QRegularExpressionMatch m = pattern.match(command);
    if (!m.hasMatch()) {
        if (why) *why = QStringLiteral("実行できるのは [SELECT(\"R1C1\")] の形のコマンドだけです");
        return std::nullopt;
    }
    return parseCell(m.captured(1), rows, columns, why);
}

int sheetIndex(const QString& topic, int sheetCount)
{
    static const QRegularExpression pattern(QStringLiteral("^[Ss][Hh][Ee][Ee][Tt]([1-9][0-9]{0,2})$"));
    const QRegularExpressionMatch m = pattern.match(topic);
    if (!m.hasMatch())
        return -1;
    const int n = m.captured(1).toInt();
    // With two sheets, "Sheet3" gives -1; with three it gives index 2. A leading zero such as
    // "Sheet01" never matches.
    return n <= sheetCount ? n - 1 : -1;
}

} // namespace sheet
