#pragma once
#include <QString>
#include <QStringList>

class QWidget;

namespace tavorin {

// Shows a navigation window through its global instance, maximised; false when there is none.
bool ShowNavigationWindow(const QString& name);

// Opens a new help window over `owner` with a title and paragraphs, modally.
void OpenHelp(QWidget* owner, const QString& title, const QStringList& paragraphs);

} // namespace tavorin
