#pragma once

#include "core/storage/Merge.h"

namespace tavorin {

// The goods lines (GoodsLineBlock.h) in a save over a document another workstation changed. Each
// goods line merges as one: a line changed on one side takes that side's, one changed on both is
// asked once, named by its number and shown by its quantity, description and amount. The line
// amounts and the three totals are then worked out again from the merged lines, as the window's
// totals work them out, so the stored totals are always those of the stored lines. Adds to
// `merge`, whose layout holds the block.
void AddGoodsLineMerge(RecordMerge& merge);

} // namespace tavorin
