/*
 * Calculates a row for each percentage of a range and streams the rows out as text, CSV or JSON.
 * WriteTable picks the writer, and each writer hands ForEachRow a visitor that gets one calculated
 * result at a time and can stop the walk. For text and CSV a result becomes a full set of cells,
 * from which the chosen ones are picked in order; JSON goes from the result's texts straight to
 * typed values. No writer keeps the rows, so memory does not grow with the range.
 */
#include "table.h"

#include "result_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

namespace {

// Works because a column's value is its place in kColumns; the two must stay in step.
const TColumnInfo& ColumnInfo(TColumn column) { return kColumns[static_cast<std::size_t>(column)]; }

}  // namespace

TColumnList AllColumns() {
    TColumnList columns;
    for (const TColumnInfo& info : kColumns) columns.push_back(info.Column);
    return columns;
}

TTableCells TableCells(std::int32_t percent, const TOverclockResult& r) {
    TTableCells cells;
    cells[TColumn::Percent] = std::to_string(percent);
    // No texts means an unreal result. The cells start out empty, so such a row fills just two of
    // them.
    const std::optional<TResultTexts> texts = ResultTexts(r);
    if (!texts) {
        cells[ColumnOf(TResultField::Fsb)] = UnrealMessage();
        return cells;
    }
    for (const TResultFieldInfo& field : kResultFields)
        cells[ColumnOf(field.Field)] = (*texts)[field.Field].Text().value_or("");
    return cells;
}

namespace {

// Characters as a terminal shows them: every text here is one column per code point.
std::size_t DisplayWidth(std::string_view utf8) {
    // Counts the bytes that are not UTF-8 continuation bytes: "МГц" is six bytes but three columns
    // wide.
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Visits the rows in order while Visit returns true.
template <class TVisit>
void ForEachRow(const TTableRequest& request, TVisit visit) {
    const std::int64_t rows = RowCount(request);
    for (std::int64_t i = 0; i < rows; ++i) {
        // i is 64-bit, so the product and the sum are too; RowCount keeps the result between From
        // and To, and the cast loses nothing.
        const auto percent = static_cast<std::int32_t>(request.From + i * request.Step);
        if (!visit(percent, CalculateOverclock({request.Board, percent, request.StockMHz, request.CacheKB})))
            return;
    }
}

// Where an unreal row's message goes: the first chosen column other than the percentage,
// or past the last one when only the percentage is chosen.
std::size_t MessageSlot(const TColumnList& columns) {
    // For cpu, percent, rating the slot is 0; for percent alone it is 1, the size of the list,
    // which no column index equals.
    return static_cast<std::size_t>(
        std::find_if(columns.begin(), columns.end(), [](TColumn c) { return c != TColumn::Percent; }) -
        columns.begin());
}

// A row's chosen cells, in the chosen order; they point into Cells.
std::vector<std::string_view> Pick(const TTableCells& cells, bool unreal, const TColumnList& columns) {
    std::vector<std::string_view> picked;
    picked.reserve(columns.size());
    const std::size_t slot = MessageSlot(columns);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (unreal && columns[i] != TColumn::Percent)
            picked.push_back(i == slot ? UnrealMessage() : std::string_view());
        else
            picked.push_back(cells[columns[i]]);
    }
    return picked;
}

void WriteText(std::ostream& out, const TTableRequest& request, const TColumnList& columns) {
    // Two passes over the range: the first finds the widths, the second prints. Every row is
    // calculated twice so that none has to be stored.
    const std::size_t slot = MessageSlot(columns);
    std::vector<std::string_view> headers;
    for (const TColumn c : columns) headers.push_back(Text(ColumnInfo(c).Header));
    std::vector<std::size_t> widths;
    for (const std::string_view header : headers) widths.push_back(DisplayWidth(header));

    ForEachRow(request, [&](std::int32_t percent, const TOverclockResult& r) {
        // Named, not a temporary, because the picked views point into it until the row is
        // measured.
        const TTableCells cells = TableCells(percent, r);
        const std::vector<std::string_view> picked = Pick(cells, r.Unreal, columns);
        // An unreal row's message runs on over the columns after it, unless a cell follows it.
        const auto after = picked.begin() + static_cast<std::ptrdiff_t>(std::min(slot + 1, picked.size()));
        // With percent, fsb, cpu the cells after the message are empty, so it may overflow and the
        // FSB column stays narrow. With cpu, percent the 141 follows it, so the column must widen
        // to the message's 19 characters.
        const bool runsOn =
            r.Unreal && std::all_of(after, picked.end(), [](std::string_view s) { return s.empty(); });
        for (std::size_t i = 0; i < picked.size(); ++i)
            if (!(runsOn && i == slot)) widths[i] = std::max(widths[i], DisplayWidth(picked[i]));
        return true;
    });

    std::string line;
    const auto writeLine = [&](const std::vector<std::string_view>& cells) {
        line.clear();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string_view cell = cells[i];
            // The inner min keeps the unsigned subtraction from wrapping when a message is wider
            // than its column; the padding is then empty.
            const std::string padding(widths[i] - std::min(widths[i], DisplayWidth(cell)), ' ');
            if (i > 0) line += "  ";
            const bool right = ColumnInfo(columns[i]).RightAligned;
            if (right) line += padding;
            line += cell;
            if (!right) line += padding;
        }
        // On a line of blanks alone the search gives npos, and npos + 1 is 0, so the whole line is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);  // no trailing blanks, e.g. for a missing rating
        out << line << '\n';
    };
    writeLine(headers);
    ForEachRow(request, [&](std::int32_t percent, const TOverclockResult& r) {
        // The temporary cells live until the end of this statement, long enough for the views into
        // them.
        writeLine(Pick(TableCells(percent, r), r.Unreal, columns));
        return static_cast<bool>(out);
    });
}

void WriteCsvCell(std::ostream& out, std::string_view cell) {
    if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
        out << cell;
        return;
    }
    out << '"';
    for (const char c : cell) {
        // A quote inside a quoted cell is doubled, as CSV readers expect.
        if (c == '"') out << '"';
        out << c;
    }
    out << '"';
}

void WriteCsvLine(std::ostream& out, const std::vector<std::string_view>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out << ',';
        WriteCsvCell(out, cells[i]);
    }
    out << "\r\n";
}

void WriteCsv(std::ostream& out, const TTableRequest& request, const TColumnList& columns) {
    std::vector<std::string_view> headers;
    for (const TColumn c : columns) headers.push_back(Text(ColumnInfo(c).Header));
    WriteCsvLine(out, headers);
    ForEachRow(request, [&](std::int32_t percent, const TOverclockResult& r) {
        // An unreal row keeps its empty cells, so every record has as many fields as the header.
        WriteCsvLine(out, Pick(TableCells(percent, r), r.Unreal, columns));
        return static_cast<bool>(out);
    });
}

// A figure is a JSON number, words a string, a field the result lacks null.
nlohmann::ordered_json JsonCell(TResultField field, const TResultTexts& texts) {
    const TFieldText& cell = texts[field];
    if (!cell) return nullptr;
    // Asked before the text, since a figure has both: 4302 goes out as a number, not as "4302
    // МГц".
    if (const std::optional<std::int32_t> number = cell.Number()) return *number;
    return *cell.Text();
}

nlohmann::ordered_json JsonOf(std::int32_t percent, const TOverclockResult& r, const TColumnList& columns) {
    // The ordered kind keeps keys as inserted, so they follow the chosen columns.
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    const std::size_t slot = MessageSlot(columns);
    const std::optional<TResultTexts> texts = ResultTexts(r);
    const auto status = [&] {
        row["unreal"] = !texts;
        if (!texts) row["message"] = UnrealMessage();
    };
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i == slot) status();
        const std::string name(ColumnInfo(columns[i]).Name);
        // On an unreal row the fields are left out altogether; null is kept for a field that a
        // real result lacks.
        const std::optional<TResultField> field = FieldOf(columns[i]);
        if (!field)
            row[name] = percent;
        else if (texts)
            row[name] = JsonCell(*field, *texts);
    }
    // The loop never met the slot, so the status is still to be written; it goes in exactly once
    // either way.
    if (slot == columns.size()) status();
    return row;
}

// One object a line: a large range streams out instead of being built whole in memory.
void WriteJson(std::ostream& out, const TTableRequest& request, const TColumnList& columns) {
    out << '[';
    bool first = true;
    ForEachRow(request, [&](std::int32_t percent, const TOverclockResult& r) {
        // The separator comes before a row, not after it, so the last row needs no special case
        // and an empty range closes as "[]".
        out << (first ? "\n  " : ",\n  ") << JsonOf(percent, r, columns).dump();
        first = false;
        return static_cast<bool>(out);
    });
    out << (first ? "]\n" : "\n]\n");
}

}  // namespace

std::int64_t RowCount(const TTableRequest& Request) {
    // Guards the division below.
    if (Request.Step == 0) return 0;
    // Widened before subtracting, as the distance between two 32-bit values can need 33 bits.
    const std::int64_t span = std::int64_t{Request.To} - Request.From;
    // A span of 0 passes with a step of either sign and gives one row.
    if (span != 0 && (span < 0) != (Request.Step < 0)) return 0;
    // Both have the same sign here, so the quotient is not negative and drops the part step: -40
    // to 150 by 3 is 190 / 3 = 63, plus the first row, 64.
    return span / Request.Step + 1;
}

void WriteTable(std::ostream& Out, TTableFormat Format, const TTableRequest& Request,
                const TColumnList& Columns) {
    switch (Format) {
        case TTableFormat::Text:
            WriteText(Out, Request, Columns);
            break;
        case TTableFormat::Csv:
            WriteCsv(Out, Request, Columns);
            break;
        case TTableFormat::Json:
            WriteJson(Out, Request, Columns);
            break;
    }
}
