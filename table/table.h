// The results of the calculation over a range of percentages, as a text table, CSV or JSON,
// in the forms and texts the window shows them.
#pragma once

#include "overclock.h"
#include "result_text.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TTableFormat { Text, Csv, Json };

struct TTableRequest {
    TBoardKind Board = bkUltra;
    std::int32_t StockMHz = 1800;
    std::int32_t CacheKB = 512;
    std::int32_t From = 0;  // percent of the first row
    std::int32_t To = 100;  // the last row is the last one not past this
    std::int32_t Step = 1;  // never 0; negative for a falling range
};

// A table's column: the percentage, or a result field's (ColumnOf); the value is the
// column's place in kColumns.
enum class TColumn : std::uint8_t { Percent };

[[nodiscard]] constexpr TColumn ColumnOf(TResultField Field) noexcept {
    return static_cast<TColumn>(1 + PlaceOf(Field));
}
// The field a column shows; none for the percentage.
[[nodiscard]] constexpr std::optional<TResultField> FieldOf(TColumn Column) noexcept {
    if (Column == TColumn::Percent) return std::nullopt;
    return static_cast<TResultField>(static_cast<std::size_t>(Column) - 1);
}

struct TColumnInfo {
    TColumn Column;
    std::string_view Name;  // the word --columns takes, and the key in JSON
    TText Header;           // the window's caption, for text and CSV
    bool RightAligned;      // numbers line up on the right, words on the left
};

inline constexpr std::array<TColumnInfo, 1 + kResultFields.size()> kColumns = [] {
    std::array<TColumnInfo, 1 + kResultFields.size()> columns{};
    columns[0] = {TColumn::Percent, "percent", TText::HeaderPercent, true};
    for (std::size_t i = 0; i < kResultFields.size(); ++i) {
        const TResultFieldInfo& field = kResultFields[i];
        columns[i + 1] = {ColumnOf(field.Field), field.Name, field.Header, field.Number};
    }
    return columns;
}();

// Which columns a table shows, in order: all of them unless --columns says otherwise.
using TColumnList = std::vector<TColumn>;
TColumnList AllColumns();

// One row's cells, each in the form the window shows it. An unreal row has its message in
// the FSB cell and the rest empty.
class TTableCells {
public:
    std::string& operator[](TColumn Column) { return cells_[static_cast<std::size_t>(Column)]; }
    const std::string& operator[](TColumn Column) const { return cells_[static_cast<std::size_t>(Column)]; }

private:
    std::array<std::string, kColumns.size()> cells_;
};
TTableCells TableCells(std::int32_t Percent, const TOverclockResult& Result);

// How many rows a request gives, or 0 when its step leads away from To.
std::int64_t RowCount(const TTableRequest& Request);

// An unreal row has no figures: its message takes the place of the first chosen column other
// than the percentage (in JSON, "unreal" always stands there). Writing stops once Out fails.
void WriteTable(std::ostream& Out, TTableFormat Format, const TTableRequest& Request,
                const TColumnList& Columns = AllColumns());
