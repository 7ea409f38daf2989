// The results of the calculation over a range of percentages, as a text table, CSV or JSON,
// in the forms and texts the window shows them.
#pragma once

#include "overclock.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

enum class TTableFormat { Text, Csv, Json };

struct TTableRequest {
    TBoardKind Board = bkUltra;
    std::int32_t StockMHz = 1800;
    std::int32_t CacheKB = 512;
    std::int32_t From = 0;  // percent of the first row
    std::int32_t To = 100;  // the last row is the last one not past this
    std::int32_t Step = 1;  // never 0; negative for a falling range
};

// One row's cells in the window's own forms: percent, FSB, memory setting, memory clock,
// timings, processor clock, HyperTransport multiplier and clock, voltage, cooling, rating.
// An unreal row has its message in the second cell and the rest empty.
using TTableCells = std::array<std::string, 11>;
TTableCells TableCells(std::int32_t Percent, const TOverclockResult& Result);

// How many rows a request gives, or 0 when its step leads away from To.
std::int64_t RowCount(const TTableRequest& Request);

void WriteTable(std::ostream& Out, TTableFormat Format, const TTableRequest& Request);
