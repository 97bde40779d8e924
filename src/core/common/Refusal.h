#pragma once
#include <QString>
#include <optional>

namespace tavorin {

// A rule's refusal of what the clerk asked for, made where the rule refuses and returned, never
// thrown: a worked-out value that would not fit its stored field, a stock moved past what its
// record holds, a number that cannot be read (UnreadableNumberRefusal), a discount out of range, a
// field a save needs. Its reason is told to the clerk as it stands, as a plain warning, and the
// field it names takes the focus (TellRefusal, ui/widgets/Refusals.h): nothing was written and
// nothing failed, the archive is as reachable as ever and the clerk can mend it. A file that could
// not be reached is another result, a FileFailure, never a refusal.
struct Refusal {
    QString reason; // in Italian, as the clerk reads it
    QString field;  // the objectName of the control to mend, which takes the focus; empty for none
    bool operator==(const Refusal&) const = default;
};

// What a rule worked out, or its refusal in its place: `value` is what the fields then show (as
// they were, where the rule says so, when it refused).
template <typename T>
struct OrRefusal {
    T value{};
    std::optional<Refusal> refusal;
    bool refused() const { return refusal.has_value(); }
};

} // namespace tavorin
