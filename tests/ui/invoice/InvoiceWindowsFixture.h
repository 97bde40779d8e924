#pragma once
// What the tests of the invoice windows share: a data folder of their own, the recording platform
// doubles and a stand-in main menu under its global name.
#include "core/storage/IniFile.h"
#include "support/ui/AreaWindowTest.h"
#include "support/core/ArticleFixtures.h"
#include "support/core/QtPrinters.h"

#include <utility>
#include <vector>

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

    QString archivePath() const { return DataFolder::file(QStringLiteral("Archivio_Fatture.sdi")); }
    QByteArray archive() const { return ReadFileBytes(archivePath()); }
    void writeArchive(const QByteArray& bytes) const { writeDataFile(QStringLiteral("Archivio_Fatture.sdi"), bytes); }

    using Boxes = tavorin::testing::ShownList<std::vector<std::pair<Dialogs::Kind, QString>>>;
    // The kinds and texts of the boxes shown since the last forgetBoxes(), in order.
    Boxes boxes() const
    {
        Boxes all;
        const auto& shown = platform.dialogs.shown();
        for (size_t i = m_forgottenBoxes; i < shown.size(); ++i)
            all.emplace_back(shown[i].kind, shown[i].text);
        return all;
    }
    void forgetBoxes() { m_forgottenBoxes = platform.dialogs.shown().size(); }

private:
    size_t m_forgottenBoxes = 0;
};

} // namespace tavorin::testing
