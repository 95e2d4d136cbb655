// Ranking of report items by a key, highest first.
#pragma once

#include <vector>

namespace vimora {

// Items 1..n (keys[i - 1] is the key of item i) in ranked order, by the
// exchange sort of the reports: for each position i, every later position j
// whose key is greater than that at i is swapped into i. Equal keys do not
// keep their index order: keys 1, 2, 2, 3 rank items 4, 3, 2, 1.
std::vector<int> rankItems(const std::vector<double>& keys);

}  // namespace vimora
