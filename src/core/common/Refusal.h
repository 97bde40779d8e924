#pragma once
#include <QString>

namespace tavorin {

// A rule's refusal of what the clerk asked for, made where the rule refuses: a worked-out value
// that would not fit its stored field, a stock moved past what its record holds, a number the
// clerk must change. Its reason is told to the clerk as it stands, as a plain warning: nothing was
// written and nothing failed, the archive is as reachable as ever and the clerk can mend it. A
// file that could not be reached is another result, a FileFailure, never a refusal.
struct Refusal {
    QString reason; // in Italian, as the clerk reads it
    bool operator==(const Refusal&) const = default;
};

} // namespace tavorin
