#pragma once
// A test's own pass over the waits for another workstation's lock, installed for as long as it
// lives: the pass it found (the windows' painting, another test double's) is installed again once
// it goes, whatever the test's outcome (a failed ASSERT returns past any line that would have put
// it back).
#include "core/storage/FileCalls.h"

#include <QtGlobal>
#include <utility>

namespace tavorin::testing {

// `pass` in place of the one installed, which it does not call.
class WaitingPassInstead {
public:
    explicit WaitingPassInstead(filecalls::WaitingPass pass)
        : m_before(filecalls::SetWaitingPass(std::move(pass)))
    {
    }
    ~WaitingPassInstead() { remove(); }
    Q_DISABLE_COPY(WaitingPassInstead)
    // Puts the pass it found back before it goes.
    void remove()
    {
        if (m_installed)
            filecalls::SetWaitingPass(m_before);
        m_installed = false;
    }
    const filecalls::WaitingPass& before() const { return m_before; }

private:
    filecalls::WaitingPass m_before;
    bool m_installed = true;
};

// `pass` over the one installed: each step goes to `pass` and then to the pass it was put over.
class WaitingPassOver : public WaitingPassInstead {
public:
    explicit WaitingPassOver(filecalls::WaitingPass pass)
        : WaitingPassInstead({})
    {
        filecalls::SetWaitingPass([pass = std::move(pass), under = before()](filecalls::Waiting step, int fd) {
            pass(step, fd);
            if (under)
                under(step, fd);
        });
    }
};

// The waits for another workstation's lock while it lives, counted rather than timed: a wait that
// began paused at least once (one that gave up at once, its patience spent, never begins).
class WaitsCounted {
public:
    int begun() const { return m_begun; }
    int ended() const { return m_ended; }
    bool waiting() const { return m_begun > m_ended; }

private:
    int m_begun = 0;
    int m_ended = 0;
    WaitingPassOver m_pass{[this](filecalls::Waiting step, int) {
        if (step == filecalls::Waiting::Begin)
            ++m_begun;
        else if (step == filecalls::Waiting::End)
            ++m_ended;
    }};
};

} // namespace tavorin::testing
