#pragma once
// A kind of list window that keeps its find text until the program ends keeps it across the tests
// of one test program too: a test that finds in such a window, or counts on none remembered,
// starts with none for its kind and leaves none, whatever its outcome, so that no test before or
// after it (or another round of it) meets the text it found.
#include "core/app/ListRules.h"

#include <QString>
#include <utility>

namespace tavorin::testing {

class FindTextForgotten {
public:
    explicit FindTextForgotten(QString kind)
        : m_kind(std::move(kind))
    {
        FindMemory::forget(m_kind);
    }
    ~FindTextForgotten() { FindMemory::forget(m_kind); }
    FindTextForgotten(const FindTextForgotten&) = delete;
    FindTextForgotten& operator=(const FindTextForgotten&) = delete;

private:
    QString m_kind;
};

} // namespace tavorin::testing
