#pragma once
// What the tests of the warehouse windows share: a data folder of their own, the recording
// platform doubles, a stand-in main menu and the article card shown under its global name.
#include "core/common/DataFolder.h"
#include "core/warehouse/ArticleRecord.h"
#include "support/PlatformDoubles.h"
#include "support/WindowTestSupport.h"
#include "ui/common/ComboEdit.h"
#include "ui/common/FormControls.h"
#include "ui/common/LineEdit.h"
#include "ui/common/Windows.h"
#include "ui/warehouse/Magazzino.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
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

class WarehouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        DataFolder::set(m_dir.path());
        card = std::make_unique<TfrmMagazzino>();
        WindowRegistry::add(QStringLiteral("frmMagazzino"), card.get());
        card->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(card.get()));
    }
    void TearDown() override
    {
        WindowRegistry::remove(QStringLiteral("frmMagazzino"));
        card.reset();
        DataFolder::set(QString());
    }

    QString archivePath() const { return DataFolder::file(QStringLiteral("Magazzino.pro")); }
    void writeArchive(const std::vector<ArticleRecord>& records, const QByteArray& tail = QByteArray()) const
    {
        QFile f(archivePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const ArticleRecord& r : records)
            f.write(r.bytes());
        f.write(tail);
    }
    QByteArray archive() const
    {
        QFile f(archivePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    ArticleRecord stored(int index) const { return ArticleRecord(archive().mid(index * kArticleRecord, kArticleRecord)); }

    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        T* found = card->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString text(const QString& name) const { return TextOf(control(name)).value_or(QStringLiteral("<none>")); }
    void setText(const QString& name, const QString& value) const { SetTextOf(control(name), value); }
    void click(const QString& name) const { control<QAbstractButton>(name)->click(); }
    QString focused() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

    PlatformDoubles platform;
    StandInWindow mainMenu{QStringLiteral("frmAvvio")};
    std::unique_ptr<TfrmMagazzino> card;

private:
    QTemporaryDir m_dir;
};

} // namespace tavorin::testing
