#include "core/common/DataFolder.h"
#include "support/core/TestFiles.h"
#include "support/core/FaultInjection.h"
#include "support/ui/PlatformDoubles.h"
#include "ui/windows/Logo.h"
#include "ui/widgets/DialogPictures.h"
#include "ui/windows/SettingsFailures.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace tavorin;
using tavorin::testing::PlatformDoubles;

namespace {

// A picture with something in each corner, so a flipped or shifted copy shows.
QImage TestPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(250, 240, 200));
    QPainter p(&image);
    p.fillRect(0, 0, width / 3, height / 3, Qt::red);
    p.fillRect(width - width / 4, height - height / 4, width / 4, height / 4, Qt::darkGreen);
    p.setPen(Qt::blue);
    p.drawLine(0, height - 1, width - 1, 0);
    return image;
}

QImage Rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

QByteArray Bytes(const QString& path)
{
    return tavorin::testing::ReadTestFile(path);
}

class LogoWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid());
        DataFolder::set(data.path());
        logoPath = data.filePath(QStringLiteral("Logo.bmp"));
    }
    void TearDown() override { DataFolder::set(QString()); }

    void open()
    {
        window = std::make_unique<TfrmLogo>(&owner);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // "Sfoglia..." answered with `path` (empty: cancelled).
    void browse(const QString& path)
    {
        doubles.dialogs.answerFile(path);
        click(window->btnSfoglia);
    }
    // The stored logo as a picture read back from Logo.bmp; it must be a Windows bitmap.
    QImage stored() const
    {
        EXPECT_EQ(Bytes(logoPath).left(2), "BM");
        return QImage(logoPath, "BMP");
    }

    QTemporaryDir data;
    QString logoPath;
    PlatformDoubles doubles;
    QWidget owner;
    std::unique_ptr<TfrmLogo> window;
};

} // namespace

TEST_F(LogoWindow, WithoutLogoTheDefaultPictureIsShownAndStored)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Impostazione logo Ditta"));
    EXPECT_EQ(window->size(), QSize(362, 371));
    EXPECT_EQ(Rgb(window->logo()), Rgb(DefaultLogoPicture()));
    EXPECT_FALSE(QFile::exists(logoPath));

    click(window->btnApplica);
    EXPECT_FALSE(window->isVisible());
    const QImage logo = stored();
    EXPECT_EQ(logo.size(), QSize(297, 184));
    EXPECT_EQ(Rgb(logo), Rgb(DefaultLogoPicture()));
    EXPECT_TRUE(doubles.dialogs.shown().empty());
}

TEST_F(LogoWindow, TheStoredLogoIsShownWhenItCanBeRead)
{
    const QImage picture = TestPicture(30, 20);
    ASSERT_TRUE(picture.save(logoPath, "BMP"));
    open();
    EXPECT_EQ(Rgb(window->logo()), picture);
    EXPECT_EQ(Rgb(CompanyLogo()), picture);

    // A damaged logo gives way to the default picture, without a word.
    QFile damaged(logoPath);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("BM not really a bitmap");
    damaged.close();
    open();
    EXPECT_EQ(Rgb(window->logo()), Rgb(DefaultLogoPicture()));
    EXPECT_EQ(Rgb(CompanyLogo()), Rgb(DefaultLogoPicture()));
    EXPECT_TRUE(doubles.dialogs.shown().empty());
}

// A logo that cannot be read at the opening (and can again by "Applica") is shown as the default
// picture; only a picture the clerk chooses then replaces it.
struct AfterAnUnreadOpening {
    const char* name;
    QToolButton* TfrmLogo::*command; // the picture chosen; null: none
    QImage (*stored)();              // what Logo.bmp then holds; null: the old logo
};
void PrintTo(const AfterAnUnreadOpening& c, std::ostream* os) { *os << c.name; }

class UnreadLogo : public LogoWindow, public ::testing::WithParamInterface<AfterAnUnreadOpening> {};

TEST_P(UnreadLogo, IsReplacedOnlyByAPictureTheClerkChose)
{
    const QImage picture = TestPicture(30, 20);
    ASSERT_TRUE(picture.save(logoPath, "BMP"));
    const QByteArray before = Bytes(logoPath);
    {
        tavorin::testing::UnreadableFile unreadable(QStringLiteral("Logo.bmp"));
        open();
    }
    EXPECT_EQ(Rgb(window->logo()), Rgb(DefaultLogoPicture()));
    if (GetParam().command)
        click(window.get()->*GetParam().command);
    click(window->btnApplica);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(doubles.dialogs.shown().empty());
    if (GetParam().stored)
        EXPECT_EQ(Rgb(stored()), Rgb(GetParam().stored()));
    else
        EXPECT_EQ(Bytes(logoPath), before) << "the logo was replaced by a picture the clerk did not choose";

    // Opened again over the readable file: the logo shown is the one stored.
    open();
    EXPECT_EQ(Rgb(window->logo()), GetParam().stored ? Rgb(GetParam().stored()) : picture);
}

INSTANTIATE_TEST_SUITE_P(Choices, UnreadLogo, ::testing::Values(
    AfterAnUnreadOpening{"Nothing", nullptr, nullptr},
    AfterAnUnreadOpening{"TheEuro", &TfrmLogo::imgEuro, DefaultLogoPicture},
    AfterAnUnreadOpening{"TheEraser", &TfrmLogo::btnCancLogo, BlankLogoPicture}),
    [](const auto& info) { return std::string(info.param.name); });

struct Chosen {
    const char* name;        // the file chosen, made by the test in the data folder
    const char* format;      // how it is written; null: the bytes below
    const char* bytes;
    QSize size;              // the picture it gives; empty: the default picture
};

void PrintTo(const Chosen& c, std::ostream* os) { *os << c.name; }

class LogoChosen : public LogoWindow, public ::testing::WithParamInterface<Chosen> {};

TEST_P(LogoChosen, SfogliaShowsThePictureAndApplyStoresItAsABitmap)
{
    const Chosen& c = GetParam();
    const QString path = data.filePath(QString::fromLatin1(c.name));
    const QImage picture = TestPicture(c.size.isEmpty() ? 10 : c.size.width(), c.size.isEmpty() ? 10 : c.size.height());
    if (c.format) {
        ASSERT_TRUE(picture.save(path, c.format, 95));
    } else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
    }
    open();
    browse(path);

    const QImage expected = c.size.isEmpty() ? DefaultLogoPicture() : QImage(path);
    EXPECT_EQ(window->logo().size(), c.size.isEmpty() ? QSize(297, 184) : c.size);
    EXPECT_EQ(Rgb(window->logo()), Rgb(expected));
    EXPECT_EQ(doubles.dialogs.shown().at(0).text,
              QStringLiteral("Selezionare il logo della Ditta in formato Jpeg o Bitmap."));

    click(window->btnApplica);
    EXPECT_EQ(Rgb(stored()), Rgb(expected));
}

INSTANTIATE_TEST_SUITE_P(Files, LogoChosen, ::testing::Values(
    Chosen{"foto.jpg", "JPG", nullptr, {120, 80}},
    Chosen{"marchio.bmp", "BMP", nullptr, {64, 41}},
    Chosen{"grande.jpeg", "JPG", nullptr, {640, 400}},
    Chosen{"rovinato.jpg", nullptr, "\xFF\xD8\xFF\xE0 broken", {}},
    Chosen{"testo.bmp", nullptr, "just some text", {}}));

TEST_F(LogoWindow, CancellingTheFileDialogChangesNothing)
{
    const QImage picture = TestPicture(30, 20);
    ASSERT_TRUE(picture.save(logoPath, "BMP"));
    open();
    browse(QString());
    EXPECT_EQ(Rgb(window->logo()), picture);
}

// A chosen file that cannot be opened gives the default picture, as a damaged one does; a file dialog
// that breaks down is no file of the clerk's: its reason reaches the error report and the picture
// shown stays.
TEST_F(LogoWindow, AChosenFileThatCannotBeReadShowsTheDefaultAndAFailedDialogIsReported)
{
    const QImage picture = TestPicture(30, 20);
    ASSERT_TRUE(picture.save(logoPath, "BMP"));
    const QString chosen = data.filePath(QStringLiteral("riservato.bmp"));
    ASSERT_TRUE(TestPicture(12, 12).save(chosen, "BMP"));
    open();
    {
        tavorin::testing::UnreadableFile unreadable(QStringLiteral("riservato.bmp"));
        browse(chosen);
    }
    EXPECT_EQ(Rgb(window->logo()), Rgb(DefaultLogoPicture()));
    EXPECT_TRUE(doubles.dialogs.texts().isEmpty());

    browse(chosen);
    ASSERT_EQ(Rgb(window->logo()), Rgb(TestPicture(12, 12)));
    doubles.dialogs.failWith("La finestra di selezione non si è aperta");
    click(window->btnSfoglia);
    EXPECT_EQ(doubles.dialogs.texts(), QStringList{QString::fromUtf8("La finestra di selezione non si è aperta.")});
    EXPECT_EQ(Rgb(window->logo()), Rgb(TestPicture(12, 12)));
}

TEST_F(LogoWindow, TheEraserStoresASmallWhiteBitmap)
{
    open();
    click(window->btnCancLogo);
    click(window->btnApplica);
    const QImage logo = stored();
    EXPECT_EQ(logo.size(), QSize(2, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(logo.pixel(x, y), qRgb(255, 255, 255));
}

TEST_F(LogoWindow, TheEuroPictureBringsBackTheDefault)
{
    ASSERT_TRUE(TestPicture(30, 20).save(logoPath, "BMP"));
    open();
    click(window->imgEuro);
    EXPECT_EQ(Rgb(window->logo()), Rgb(DefaultLogoPicture()));
    click(window->btnApplica);
    EXPECT_EQ(Rgb(stored()), Rgb(DefaultLogoPicture()));
}

TEST_F(LogoWindow, AnnullaLeavesTheLogoAsItWas)
{
    // No logo: none is created.
    open();
    click(window->btnCancLogo);
    click(window->btnAnnulla);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QFile::exists(logoPath));

    // A logo: its bytes stay.
    ASSERT_TRUE(TestPicture(30, 20).save(logoPath, "BMP"));
    const QByteArray before = Bytes(logoPath);
    open();
    click(window->imgEuro);
    click(window->btnAnnulla);
    EXPECT_EQ(Bytes(logoPath), before);
}

TEST_F(LogoWindow, AFailedSaveIsToldAndTheWindowStaysOpenWithTheChosenPicture)
{
    open();
    click(window->btnCancLogo);
    // The folder beside the executable is gone: nothing can be written there.
    DataFolder::set(data.filePath(QStringLiteral("gone")));
    doubles.dialogs.answer(Dialogs::Answer::No); // not closed without the new logo
    click(window->btnApplica);
    // The clerk can try again with the same picture.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Rgb(window->logo()), Rgb(BlankLogoPicture()));
    EXPECT_FALSE(QFile::exists(data.filePath(QStringLiteral("gone/Logo.bmp"))));
    // The clerk learns that the new logo was not stored, with the file and the reason, and is asked.
    ASSERT_EQ(doubles.dialogs.shown().size(), 1u);
    EXPECT_EQ(doubles.dialogs.shown()[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_TRUE(doubles.dialogs.shown()[0].text.startsWith(
        QStringLiteral("Impossibile creare il file \"%1\": ").arg(data.filePath(QStringLiteral("gone/Logo.bmp")))))
        << doubles.dialogs.shown()[0].text.toStdString();
    EXPECT_TRUE(doubles.dialogs.shown()[0].text.endsWith(CloseWithoutSavingQuestion()));
    // "Sì": closed, with the old logo left as it was.
    doubles.dialogs.answer(Dialogs::Answer::Yes);
    click(window->btnApplica);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QFile::exists(data.filePath(QStringLiteral("gone/Logo.bmp"))));
}
