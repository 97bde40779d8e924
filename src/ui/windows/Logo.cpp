#include "ui/windows/Logo.h"

#include "ui/widgets/Commands.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "core/app/WindowsBitmap.h"
#include "core/storage/AtomicFile.h"
#include "core/common/DataFolder.h"
#include "ui/windows/SettingsFailures.h"
#include "ui/widgets/DialogPictures.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/Windows.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

namespace tavorin {

namespace {

constexpr QSize kLogoSize(297, 184);

QString logoPath()
{
    return DataFolder::file(files::Logo);
}

// A file's bytes as they stand (none for a missing file), or nothing when it is there but cannot
// be read.
std::optional<QByteArray> fileBytes(const QString& path)
{
    WholeFileRead read = ReadWholeFile(path);
    if (read.failure.failed())
        return std::nullopt;
    return std::move(read.bytes);
}

// A picture file as it stands; a null image when it is missing, unreadable, damaged or not a
// picture.
QImage readPicture(const QString& path)
{
    const std::optional<QByteArray> bytes = fileBytes(path);
    return bytes ? QImage::fromData(*bytes) : QImage();
}

// The company logo from the bytes of Logo.bmp, or the default picture where they show none.
QImage logoOf(const std::optional<QByteArray>& bytes)
{
    const QImage stored = bytes ? QImage::fromData(*bytes) : QImage();
    return stored.isNull() ? DefaultLogoPicture() : stored;
}

QToolButton* pictureButton(const QString& name, const QPixmap& picture, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(picture);
    button->setIconSize(picture.size());
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

TfrmLogo::TfrmLogo(QWidget* parent)
    : ModalWindow(parent)
{
    setWindowTitle(QStringLiteral(" Impostazione logo Ditta"));
    setFixedSize(362, 371);

    imgTitolo = new QLabel(this);
    imgTitolo->setObjectName(QStringLiteral("imgTitolo"));
    imgTitolo->setPixmap(PictureIcon(40));
    imgTitolo->setFixedSize(40, 40);

    const QFont instructions = theme::LogoInstructionFont();
    lblIstruzioni01 = new QLabel(QStringLiteral("Caricare il logo della Ditta in formato Jpeg o Bitmap"), this);
    lblIstruzioni01->setObjectName(QStringLiteral("lblIstruzioni01"));
    lblIstruzioni02 = new QLabel(QStringLiteral("con dimensioni uguali a 297x184 pixel."), this);
    lblIstruzioni02->setObjectName(QStringLiteral("lblIstruzioni02"));
    for (QLabel* label : {lblIstruzioni01, lblIstruzioni02}) {
        label->setFont(instructions);
        label->setWordWrap(true);
    }

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setFixedSize(kLogoSize + QSize(2, 2));
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setFrameShape(QFrame::Box);
    imgLogo->setStyleSheet(QStringLiteral("QLabel#imgLogo { background: white; border: 1px solid %1; }").arg(theme::Css(theme::LogoFrame)));

    imgEuro = pictureButton(QStringLiteral("imgEuro"), EuroIcon(26), this);
    btnCancLogo = pictureButton(QStringLiteral("btnCancLogo"), EraserIcon(26), this);
    btnSfoglia = new QPushButton(QStringLiteral("Sfoglia..."), this);
    btnSfoglia->setObjectName(QStringLiteral("btnSfoglia"));
    btnApplica = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    btnApplica->setObjectName(QStringLiteral("btnApplica"));
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    for (QPushButton* button : {btnSfoglia, btnApplica, btnAnnulla}) {
        button->setFont(instructions);
        button->setMinimumHeight(30);
    }
    btnSfoglia->setMinimumWidth(110);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(lblIstruzioni01);
    text->addWidget(lblIstruzioni02);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(imgTitolo, 0, Qt::AlignVCenter);
    heading->addLayout(text, 1);

    auto* tools = new QHBoxLayout;
    tools->addWidget(imgEuro);
    tools->addStretch(1);
    tools->addWidget(btnSfoglia);
    tools->addStretch(1);
    tools->addWidget(btnCancLogo);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnApplica);
    buttons->addWidget(btnAnnulla);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(14, 12, 14, 14);
    page->setSpacing(8);
    page->addLayout(heading);
    page->addWidget(imgLogo, 0, Qt::AlignHCenter);
    page->addLayout(tools);
    page->addStretch(1);
    page->addLayout(buttons);

    setTabOrder(btnSfoglia, btnApplica);
    setTabOrder(btnApplica, btnAnnulla);

    OnClick(btnSfoglia, this, [this] { btnSfogliaClick(); });
    OnClick(imgEuro, this, [this] { imgEuroClick(); });
    OnClick(btnCancLogo, this, [this] { btnCancLogoClick(); });
    OnClick(btnApplica, this, [this] { return btnApplicaClick(); });
    CloseWindowClick(btnAnnulla, this);
}

void TfrmLogo::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmLogo::FormShow()
{
    m_chosen = false;
    m_opened = fileBytes(logoPath());
    setLogo(logoOf(m_opened));
}

void TfrmLogo::btnSfogliaClick()
{
    Dialogs::FileOptions options;
    options.title = QStringLiteral("Selezionare il logo della Ditta in formato Jpeg o Bitmap.");
    options.filters = {QStringLiteral("Immagine JPEG (*.jpg *.jpeg)"), QStringLiteral("Immagine Bitmap (*.bmp)")};
    options.defaultSuffix = QStringLiteral("jpg");
    const QString path = platform::dialogs().openFile(options);
    if (path.isEmpty())
        return;
    // A file that cannot be read, or holds no picture, gives the default picture without a word;
    // what else goes wrong reaches the error boundary and leaves the picture shown as it was.
    const QImage picture = readPicture(path);
    choose(picture.isNull() ? DefaultLogoPicture() : picture);
}

void TfrmLogo::imgEuroClick()
{
    choose(DefaultLogoPicture());
}

void TfrmLogo::btnCancLogoClick()
{
    choose(BlankLogoPicture());
}

StoreOutcome TfrmLogo::btnApplicaClick()
{
    // Without a choice of the clerk's, "Applica" writes the picture shown only over the very file
    // it was shown from (a damaged one is so replaced by the default): never over a logo the
    // opening could not read (shown as the default), nor over one that another workstation has
    // set since; the file is compared under the lock the write holds.
    if (!m_chosen && !m_opened) {
        close();
        return StoreOutcome::Done; // nothing to store
    }
    const QImage pixels = m_logo.convertToFormat(QImage::Format_ARGB32);
    const PixelRows rows{pixels.width(), pixels.height(), pixels.constBits(), pixels.bytesPerLine()};
    // A failed save leaves the old Logo.bmp whole and is told, so that the clerk does not print
    // the old logo believing the new one set; unless the clerk chooses to close without it, the
    // window stays open with the chosen picture, so that the clerk can try again.
    const FileUpdate saved = SaveWindowsBitmap(logoPath(), rows, m_chosen ? nullptr : &*m_opened);
    // A close asked meanwhile is dropped (StoreOutcome::Nothing).
    if (saved.failure.failed() && !SettingsWriteLetsClose(saved.failure))
        return StoreOutcome::Nothing;
    close();
    return saved.failure.failed() ? StoreOutcome::Nothing : StoreOutcome::Done;
}

void TfrmLogo::choose(const QImage& picture)
{
    m_chosen = true;
    setLogo(picture);
}

void TfrmLogo::setLogo(const QImage& picture)
{
    m_logo = picture;
    imgLogo->setPixmap(QPixmap::fromImage(
        picture.scaled(kLogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QImage CompanyLogo() { return logoOf(fileBytes(logoPath())); }

void ShowLogoWindow(QWidget* owner)
{
    ShowModal<TfrmLogo>(owner);
}

} // namespace tavorin
