#pragma once
// The write-fault scenarios every window that keeps records meets, written once: an area's test
// program instantiates them (in one of its files) with its own fixture, which gives
// `RecordWindow record()` (its window, what the clerk types, its exports: FaultInjection.h) and
// `platform` (PlatformDoubles):
//   INSTANTIATE_TYPED_TEST_SUITE_P(CustomerWriteFaults, RecordWindowWriteFaults, CustomerWriteFaults);
// The fixture stands outside an anonymous namespace, so that the test names show it plainly
// ("CustomerWriteFaults.ANewRecordIsAppendedWholeOrNotAtAll<CustomerWriteFaults>").
#include "support/ui/FaultInjection.h"
#include "support/ui/PlatformDoubles.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavorin::testing {

template <typename Area>
class RecordWindowWriteFaults : public Area {};

TYPED_TEST_SUITE_P(RecordWindowWriteFaults);

TYPED_TEST_P(RecordWindowWriteFaults, ANewRecordIsAppendedWholeOrNotAtAll)
{
    NewRecordIsAppendedWholeOrNotAtAll(this->platform.dialogs, this->record());
}

TYPED_TEST_P(RecordWindowWriteFaults, AStoredRecordIsRewrittenWholeOrLeftAsItWas)
{
    StoredRecordIsRewrittenWholeOrLeftAsItWas(this->platform.dialogs, this->record());
}

TYPED_TEST_P(RecordWindowWriteFaults, ASavedRecordIsOnTheDiskBeforeItIsConfirmed)
{
    SavedRecordIsOnTheDiskBeforeItIsConfirmed(this->platform.dialogs, this->record());
}

TYPED_TEST_P(RecordWindowWriteFaults, TheExportReplacesTheOldWorkbookWholeOrLeavesIt)
{
    ExportsReplaceTheOldWorkbooksWholeOrLeaveThem(this->platform.dialogs, this->record());
}

REGISTER_TYPED_TEST_SUITE_P(RecordWindowWriteFaults, ANewRecordIsAppendedWholeOrNotAtAll,
                            AStoredRecordIsRewrittenWholeOrLeftAsItWas, ASavedRecordIsOnTheDiskBeforeItIsConfirmed,
                            TheExportReplacesTheOldWorkbookWholeOrLeavesIt);

} // namespace tavorin::testing
