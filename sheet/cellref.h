#pragma once
// Cells in R1C1 notation ("R2C3": row 2, column 3) and the one command the sheet carries out.
#include <QString>
#include <optional>

namespace sheet {

struct CellRef {
    int row { 0 };     // from 1
    int column { 0 };  // from 1
    bool operator==(const CellRef&) const = default;
    QString name() const { return QStringLiteral("R%1C%2").arg(row).arg(column); }
};

// The cell an item names, within `rows` by `columns`; nothing for anything else, with `why`.
std::optional<CellRef> parseCell(const QString& item, int rows, int columns, QString* why = nullptr);

// The cell of a [SELECT("RrCc")] command, written exactly so; nothing for any other text.
std::optional<CellRef> parseSelect(const QString& command, int rows, int columns, QString* why = nullptr);

// The worksheet a topic names ("Sheet1" is 0), without regard to case; -1 when none.
int sheetIndex(const QString& topic, int sheetCount);

} // namespace sheet
