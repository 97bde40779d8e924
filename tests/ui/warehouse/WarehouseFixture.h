#pragma once
// What the tests of the warehouse windows share: a data folder of their own, the recording
// platform doubles, a stand-in main menu and the article card shown under its global name.
#include "core/warehouse/ArticleRecord.h"
#include "support/ui/AreaWindowTest.h"
#include "ui/warehouse/Magazzino.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/ComboEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <initializer_list>
#include <memory>

namespace tavorin::testing {

inline constexpr int kArticleRecord = 4877;

// An article from field names and texts.
inline ArticleRecord Article(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    ArticleRecord r;
    for (const auto& [name, value] : fields)
        r.setText(QLatin1String(name), QString::fromUtf8(value));
    return r;
}

class WarehouseTest : public AreaWindowTest, protected DrivesWindow {
protected:
    void SetUp() override
    {
        AreaWindowTest::SetUp();
        card = std::make_unique<TfrmMagazzino>();
        registerAndShow(QStringLiteral("frmMagazzino"), card.get());
    }
    void TearDown() override
    {
        card.reset();
        AreaWindowTest::TearDown();
    }

    QString archivePath() const { return DataFolder::file(QStringLiteral("Magazzino.pro")); }
    void writeArchive(const std::vector<ArticleRecord>& records, const QByteArray& tail = QByteArray()) const
    {
        QByteArray bytes;
        for (const ArticleRecord& r : records)
            bytes += r.bytes();
        writeDataFile(QStringLiteral("Magazzino.pro"), bytes + tail);
    }
    QByteArray archive() const { return readDataFile(QStringLiteral("Magazzino.pro")); }
    ArticleRecord stored(int index) const { return ArticleRecord(archive().mid(index * kArticleRecord, kArticleRecord)); }

    QWidget* drivenWindow() const override { return card.get(); }

    // Types into a field of the card after clicking into it, as a user would; the field is left by Tab.
    void typeInto(const QString& name, const QString& typed)
    {
        auto* field = control<QLineEdit>(name);
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        type(field, typed);
    }
    void leave(const QString& name) { QTest::keyClick(control(name), Qt::Key_Tab); }

    std::unique_ptr<TfrmMagazzino> card;
};

} // namespace tavorin::testing
