#pragma once
// The two windows an article import fills a goods line of, as the import tests make them: the
// owner window, and the import window opened over it.
#include "ui/windows/ArticleImportWindow.h"

#include <QWidget>
#include <memory>

namespace tavorin::testing {

template <typename Window>
std::unique_ptr<QWidget> Make()
{
    return std::make_unique<Window>();
}

template <typename Import>
std::unique_ptr<ArticleImportWindow> ImportOver(QWidget* owner)
{
    return std::make_unique<Import>(owner);
}

} // namespace tavorin::testing
