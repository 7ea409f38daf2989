// The results of the calculation over a range of percentages, as a text table, CSV or JSON,
// in the forms and texts the window shows them.
#pragma once

#include "form_model.h"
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

// The window's fields and its first board (Ultra), whose defaults a request takes; found in
// the form when compiling.
inline constexpr const TFormControl& kPercentField = FormControl("CSpinEdit2");
inline constexpr const TFormControl& kStockField = FormControl("CSpinEdit3");
inline constexpr const TFormControl& kCacheField = FormControl("CSpinEdit4");
inline constexpr const TFormControl& kUltraButton = FormControl("RadioButton1");

// By default the window's: its checked board, its fields' values, and the percentage field's
// whole range.
struct TTableRequest {
    TBoardKind Board = kUltraButton.Checked ? bkUltra : bkFourX;
    std::int32_t StockMHz = kStockField.Value;
    std::int32_t CacheKB = kCacheField.Value;
    std::int32_t From = kPercentField.MinValue;  // percent of the first row
    std::int32_t To = kPercentField.MaxValue;    // the last row is the last one not past this
    std::int32_t Step = 1;                       // never 0; negative for a falling range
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
