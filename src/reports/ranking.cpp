#include "reports/ranking.h"

#include <utility>

namespace vimora {

std::vector<int> rankItems(const std::vector<double>& keys) {
    struct Entry {
        double key;
        int item;
    };
    std::vector<Entry> list;
    for (std::size_t i = 0; i < keys.size(); ++i) list.push_back({keys[i], static_cast<int>(i) + 1});
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (list[j].key > list[i].key) std::swap(list[i], list[j]);
    std::vector<int> items;
    for (const Entry& entry : list) items.push_back(entry.item);
    return items;
}

}  // namespace vimora
