// The configurable standings order: up to three fields of the organiser's
// choosing, each ascending or descending, applied to the rows of the last
// full standings run. Rows keep the places the ranking gave them.
#pragma once

#include <vector>

#include "model/Records.h"
#include "scoring/Standings.h"

namespace zb {

// Key code (0-23) of sort level 1-3 as the report record stores it.
int ConfigurableSortCode(const ReportRecord& report, int key);
bool ConfigurableSortAscending(const ReportRecord& report, int key);

// Compares the field of key code `code` (1-23) of two rows: texts in upper
// case by character code, numbers by value. Negative, zero or positive.
// `players` is the table the rows were ranked from (the rows read their texts there).
int CompareStandingsField(const StandingsRows& rows, const PlayerTable& players, int code, int rowA, int rowB);

// True when row `row` is to be exchanged with the row above it for sort
// level `key`: equal on the earlier levels, and smaller (ascending) or not
// smaller (descending) on this one.
bool CompareStandingsRows(const StandingsRows& rows, const PlayerTable& players, const ReportRecord& report, int key,
                          int row);

// One complete pass of level `key` over all rows, in the order an upward
// exchange sort by CompareStandingsRows leaves them.
void SortStandingsPass(StandingsRows& rows, const PlayerTable& players, const ReportRecord& report, int key);

// Levels 1, 2 and 3 in turn; the first "none" level ends the sort.
void SortStandings(StandingsRows& rows, const PlayerTable& players, const ReportRecord& report);

}  // namespace zb
