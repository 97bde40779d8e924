#pragma once
// The customer window on screen under its global name, on a data folder of its own, with the
// recording platform doubles and a stand-in main menu; and Clienti.pro made by hand from the
// record's byte layout, not by the program.
#include "support/ui/AreaWindowTest.h"
#include "ui/customers/Clienti.h"

#include <map>
#include <memory>

namespace tavorin::testing {

inline constexpr int kCustomerRecord = 3151;

// A customer as the file holds it: texts by field offset, in Windows-1252.
inline QByteArray CustomerBytes(const std::map<int, QByteArray>& fields)
{
    QByteArray record(kCustomerRecord, '\0');
    for (const auto& [offset, text] : fields) {
        record[offset] = char(text.size());
        record.replace(offset + 1, text.size(), text);
    }
    return record;
}

class CustomerWindowTest : public AreaWindowTest, protected DrivesWindow {
protected:
    void SetUp() override
    {
        AreaWindowTest::SetUp();
        window = std::make_unique<TfrmClienti>();
        registerAndShow(QStringLiteral("frmClienti"), window.get());
    }
    void TearDown() override
    {
        window.reset();
        AreaWindowTest::TearDown();
    }

    QString archivePath() const { return DataFolder::file(QStringLiteral("Clienti.pro")); }
    QByteArray archive() const { return readDataFile(QStringLiteral("Clienti.pro")); }
    void writeArchive(const QByteArray& bytes) const { writeDataFile(QStringLiteral("Clienti.pro"), bytes); }

    QWidget* drivenWindow() const override { return window.get(); }
    // The next `boxes` message boxes are answered with OK.
    void answerOk(int boxes = 1)
    {
        for (int i = 0; i < boxes; ++i)
            platform.dialogs.answer(Dialogs::Answer::Ok);
    }

    std::unique_ptr<TfrmClienti> window;
};

} // namespace tavorin::testing
