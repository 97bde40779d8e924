#pragma once
// What the tests of the invoice windows share: a data folder of their own, the recording platform
// doubles and a stand-in main menu under its global name.
#include "core/common/IniFile.h"
#include "support/ui/AreaWindowTest.h"
#include "support/core/QtPrinters.h"

namespace tavorin::testing {

class InvoiceWindowsTest : public AreaWindowTest {
protected:
    QString settingsPath() const { return DataFolder::file(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini")); }
    void writeSettings(const QByteArray& bytes) const
    {
        writeDataFile(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini"), bytes);
    }
    QString setting(const char* section, const char* key) const
    {
        return IniFile(settingsPath()).read(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
    }
};

} // namespace tavorin::testing
