#pragma once
#include <QString>
#include <QStringList>

namespace tavorin {

// The help of the diary, from its start panel and its card.
QString DiaryHelpTitle();
QStringList DiaryHelpParagraphs();

} // namespace tavorin
