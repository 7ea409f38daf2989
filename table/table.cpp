#include "table.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kUnreal = "Unreal Overclock!!!";

constexpr std::size_t kColumns = 11;
constexpr std::array<std::string_view, kColumns> kHeaders = {
    "Разгон, %",     "FSB", "Настройка памяти", "Память",        "Тайминги", "ЦП",
    "Множитель HTT", "HTT", "Напряжение на ЦП", "Охлаждение ЦП", "Рейтинг"};
// Numbers line up on the right, words on the left.
constexpr std::array<bool, kColumns> kRightAligned = {true, true, true,  true,  false, true,
                                                      true, true, false, false, true};

static_assert(std::tuple_size_v<TTableCells> == kColumns);

std::string InMHz(std::int32_t value) { return std::to_string(value) + " МГц"; }

}  // namespace

TTableCells TableCells(std::int32_t percent, const TOverclockResult& r) {
    TTableCells cells;
    cells[0] = std::to_string(percent);
    if (r.Unreal) {
        cells[1] = kUnreal;
        return cells;
    }
    cells[1] = InMHz(r.FsbMHz);
    cells[2] = InMHz(r.MemBaseMHz);
    cells[3] = InMHz(r.MemMHz);
    cells[4] = r.Timings;
    cells[5] = InMHz(r.CpuMHz);
    cells[6] = std::to_string(r.HttMultiplier);
    cells[7] = InMHz(r.HttMHz);
    cells[8] = r.VoltageAdvice;
    cells[9] = r.CoolingAdvice.value_or("");
    cells[10] = r.Rating ? std::to_string(*r.Rating) + "+" : "";
    return cells;
}

namespace {

// Characters as a terminal shows them: every text here is one column per code point.
std::size_t DisplayWidth(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

template <class TVisit>
void ForEachRow(const TTableRequest& request, TVisit visit) {
    const std::int64_t rows = RowCount(request);
    for (std::int64_t i = 0; i < rows; ++i) {
        const auto percent = static_cast<std::int32_t>(request.From + i * request.Step);
        visit(percent, CalculateOverclock({request.Board, percent, request.StockMHz, request.CacheKB}));
    }
}

void WriteText(std::ostream& out, const TTableRequest& request) {
    std::array<std::size_t, kColumns> widths{};
    for (std::size_t c = 0; c < kColumns; ++c) widths[c] = DisplayWidth(kHeaders[c]);
    ForEachRow(request, [&](std::int32_t percent, const TOverclockResult& r) {
        if (r.Unreal) {
            widths[0] = std::max(widths[0], DisplayWidth(std::to_string(percent)));
            return;  // its message spans the other columns
        }
        const TTableCells cells = TableCells(percent, r);
        for (std::size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], DisplayWidth(cells[c]));
    });

    const auto writeLine = [&](const auto& cells, std::size_t used) {
        std::string line;
        for (std::size_t c = 0; c < used; ++c) {
            const std::string_view cell = cells[c];
            const std::string padding(widths[c] - std::min(widths[c], DisplayWidth(cell)), ' ');
            if (c > 0) line += "  ";
            line += kRightAligned[c] ? padding + std::string(cell) : std::string(cell) + padding;
        }
        line.erase(line.find_last_not_of(' ') + 1);  // no trailing blanks, e.g. for a missing rating
        out << line << '\n';
    };
    writeLine(kHeaders, kColumns);
    ForEachRow(request, [&](std::int32_t percent, const TOverclockResult& r) {
        // An unreal row's message runs on over the columns after the percentage.
        writeLine(TableCells(percent, r), r.Unreal ? 2 : kColumns);
    });
}

void WriteCsvCell(std::ostream& out, std::string_view cell) {
    if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
        out << cell;
        return;
    }
    out << '"';
    for (const char c : cell) {
        if (c == '"') out << '"';
        out << c;
    }
    out << '"';
}

template <class TCellList>
void WriteCsvLine(std::ostream& out, const TCellList& cells) {
    for (std::size_t c = 0; c < kColumns; ++c) {
        if (c > 0) out << ',';
        WriteCsvCell(out, cells[c]);
    }
    out << "\r\n";
}

void WriteCsv(std::ostream& out, const TTableRequest& request) {
    WriteCsvLine(out, kHeaders);
    ForEachRow(request, [&](std::int32_t percent, const TOverclockResult& r) {
        WriteCsvLine(out, TableCells(percent, r));
    });
}

nlohmann::ordered_json JsonOf(std::int32_t percent, const TOverclockResult& r) {
    nlohmann::ordered_json row;
    row["percent"] = percent;
    row["unreal"] = r.Unreal;
    if (r.Unreal) {
        row["message"] = kUnreal;
        return row;
    }
    row["fsb_mhz"] = r.FsbMHz;
    row["mem_base_mhz"] = r.MemBaseMHz;
    row["mem_mhz"] = r.MemMHz;
    row["timings"] = r.Timings;
    row["cpu_mhz"] = r.CpuMHz;
    row["htt_multiplier"] = r.HttMultiplier;
    row["htt_mhz"] = r.HttMHz;
    row["voltage"] = r.VoltageAdvice;
    row["cooling"] = r.CoolingAdvice ? nlohmann::ordered_json(*r.CoolingAdvice) : nullptr;
    row["rating"] = r.Rating ? nlohmann::ordered_json(*r.Rating) : nullptr;
    return row;
}

// One object a line: a large range streams out instead of being built whole in memory.
void WriteJson(std::ostream& out, const TTableRequest& request) {
    out << '[';
    bool first = true;
    ForEachRow(request, [&](std::int32_t percent, const TOverclockResult& r) {
        out << (first ? "\n  " : ",\n  ") << JsonOf(percent, r).dump();
        first = false;
    });
    out << (first ? "]\n" : "\n]\n");
}

}  // namespace

std::int64_t RowCount(const TTableRequest& Request) {
    if (Request.Step == 0) return 0;
    const std::int64_t span = std::int64_t{Request.To} - Request.From;
    if (span != 0 && (span < 0) != (Request.Step < 0)) return 0;
    return span / Request.Step + 1;
}

void WriteTable(std::ostream& Out, TTableFormat Format, const TTableRequest& Request) {
    switch (Format) {
        case TTableFormat::Text:
            WriteText(Out, Request);
            break;
        case TTableFormat::Csv:
            WriteCsv(Out, Request);
            break;
        case TTableFormat::Json:
            WriteJson(Out, Request);
            break;
    }
}
