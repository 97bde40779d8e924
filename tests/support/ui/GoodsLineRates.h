#pragma once
#include <QStringList>
#include <vector>

#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/GoodsLineGrid.h"

namespace tavorin::testing {

// The rates each goods line's list offers, line by line.
inline std::vector<QStringList> OfferedRateLists(const GoodsLineGrid& goods)
{
    std::vector<QStringList> lists;
    for (int line = 1; line <= GoodsLineGrid::LineCount; ++line) {
        QStringList items;
        for (int i = 0; i < goods.rate(line)->count(); ++i)
            items << goods.rate(line)->itemText(i);
        lists.push_back(items);
    }
    return lists;
}

} // namespace tavorin::testing
