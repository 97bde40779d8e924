#include "core/common/FormTexts.h"

#include "core/common/Text.h"

namespace tavorin {

void PackNames(std::vector<QString>& names, QString& storage)
{
    qsizetype total = 0;
    for (const QString& name : names)
        total += name.size();
    storage.clear();
    storage.reserve(total);
    for (const QString& name : names)
        storage += name;
    // Only now, with the storage whole and never to grow again, do the views point into it.
    qsizetype at = 0;
    for (QString& name : names) {
        const qsizetype size = name.size();
        name = QString::fromRawData(storage.constData() + at, size);
        at += size;
    }
}

bool StillAsLoaded(const FormTexts& form, const FormTexts* loaded, const QString& control)
{
    return loaded && loaded->contains(control) && Trim(loaded->get(control)) == Trim(form.get(control));
}

} // namespace tavorin
