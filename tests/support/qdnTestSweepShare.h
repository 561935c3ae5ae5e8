// The share of a sweep's rows that one run takes. A sweep whose every row
// costs a whole vorlane-host run or two is longer than one CI run can pay
// for; CI runs a share of its rows, chosen from the commit, so that
// successive landings cover the whole table (scripts/sweeps runs any share,
// or every row, by hand).
//
// QDN_SWEEP_SHARE=I/N (0 <= I < N) takes the rows whose place in the table
// is I modulo N, and besides them every row that once failed: those always
// run. Unset, a sweep takes every row.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace qdntest {

struct SweepShare {
  int index = 0;
  int count = 1;
};

// The share QDN_SWEEP_SHARE names; every row (0/1) when it is unset. A value
// that is not I/N with 0 <= I < N is told on standard error, and the sweep
// takes every row rather than none.
SweepShare sweepShare();

// The rows of `table` in this run's share, in the table's order, with every
// row for which `onceFailed` is true.
template <class Row, class OnceFailed>
std::vector<Row> sweepRows(const std::vector<Row>& table, OnceFailed onceFailed) {
  const SweepShare share = sweepShare();
  std::vector<Row> out;
  for (std::size_t place = 0; place < table.size(); ++place)
    if (static_cast<int>(place % share.count) == share.index || onceFailed(table[place])) out.push_back(table[place]);
  return out;
}

}  // namespace qdntest
