/*
 * Shows four free texts in a small modal dialog and hands them back to the card it was opened
 * from. The Data table ties each edit to its caption and to the card's label, and its order is
 * shared by the constructor, prepare and btnApplicaClick. prepare fills the edits, showEvent
 * places the window and sets the focus, and Applica writes the trimmed texts into the labels of
 * frmMagazzino before closing. Nothing here writes to the archive.
 */
#include "ui/warehouse/DatiPneumatici.h"

#include "ui/widgets/Commands.h"

#include "core/common/Text.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/dialogs/CallerControls.h"
#include "ui/warehouse/Magazzino.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/FocusRules.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace tavorin {

namespace {

struct ExtraDatum {
    const char* edit;
    const char* label; // the card's hidden label
    const char16_t* caption;
};
// The row index is also the index into fields and into the values given to prepare, so reordering
// rows here means reordering what the callers pass.
const ExtraDatum Data[4] = {
    {"txtConsumo", "memConsumo", u"Altezza:"},
    {"txtAderenza", "memAderenza", u"Larghezza:"},
    {"txtRumore", "memRumore", u"Lunghezza:"},
    {"txtOnde", "memOnde", u"Scadenza:"},
};

} // namespace

QString ExtraDatumCaption(const QString& label)
{
    for (const ExtraDatum& datum : Data)
        if (label == QLatin1String(datum.label))
            return QString::fromUtf16(datum.caption);
    return QString();
}

TfrmDatiPneumatici::TfrmDatiPneumatici(QWidget* parent)
    : ModalWindow(parent)
{
    setObjectName(QStringLiteral("frmDatiPneumatici"));
    setWindowTitle(QStringLiteral(" Altre informazioni"));
    setFixedSize(560, 250);

    auto* header = new QLabel(QStringLiteral("Inserire i dati, fare clic su Applica e chiudi e poi sul pulsante Salva "
                                             "per salvare le modifiche."),
                              this);
    header->setObjectName(QStringLiteral("lblIntestazione"));
    header->setGeometry(12, 8, 536, 44);
    header->setWordWrap(true);
    header->setFont(theme::TyreHeadingFont());
    header->setStyleSheet(QStringLiteral("color: white;"));

    auto* picture = new DrawnPicture(QStringLiteral("imgIcona"),
                                     [](QPainter& p, const QRectF& r) { PaintPicture(p, r, Picture::Stock, 6); },
                                     DrawnPicture::Role::Decoration, this);
    picture->setGeometry(16, 80, 80, 80);

    for (int i = 0; i < 4; ++i) {
        // Two columns by two rows: index 3 gives x = 120 + 216 = 336 and y = 70 + 58 = 128.
        const int x = 120 + (i % 2) * 216;
        const int y = 70 + (i / 2) * 58;
        auto* caption = new QLabel(QString::fromUtf16(Data[i].caption), this);
        // Drops the "txt" prefix, so txtConsumo gets the caption object lblConsumo; an edit name
        // in Data needs a three-letter prefix for this.
        caption->setObjectName(QStringLiteral("lbl") + QLatin1String(Data[i].edit).mid(3));
        caption->setGeometry(x, y, 200, 18);
        caption->setFont(theme::TyreCaptionFont());
        auto* edit = new LineEdit(QLatin1String(Data[i].edit), this);
        edit->setGeometry(x, y + 20, 200, 24);
        edit->setFont(theme::TyreFieldFont());
        edit->setMaximumLength(30);
        FocusFrameToggle(edit);
        edit->raise();
        fields[size_t(i)] = edit;
    }
    btnApplica = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    btnApplica->setObjectName(QStringLiteral("btnApplica"));
    btnApplica->setGeometry(120, 198, 200, 34);
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setGeometry(336, 198, 200, 34);
    for (QPushButton* button : {btnApplica, btnAnnulla})
        button->setFont(theme::ButtonFont());

    // Stands after the loop because the chain takes the edits from fields, which are null until
    // then.
    EnterMovesFocusChain({fields[0], fields[1], fields[2], fields[3], btnApplica});
    OnClick(btnApplica, this, [this] { btnApplicaClick(); });
    CloseWindowClick(btnAnnulla, this);
}

void TfrmDatiPneumatici::prepare(const std::array<QString, 4>& values)
{
    for (size_t i = 0; i < 4; ++i)
        fields[i]->setText(values[i]);
}

void TfrmDatiPneumatici::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // window then stays where the user put it and the focus is not moved back to the first field.
    if (event->spontaneous())
        return;
    if (auto* owner = parentWidget())
        CentreOver(this, owner->window());
    fields[0]->setFocus(Qt::OtherFocusReason);
}

void TfrmDatiPneumatici::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), theme::TyreGround);
    // The band is 58 high, so the white heading label, which ends at 52, lies wholly on it.
    PaintVerticalGradient(painter, QRect(0, 0, width(), 58), theme::HeaderTop, theme::HeaderBottom);
}

void TfrmDatiPneumatici::btnApplicaClick()
{
    // All four through the one writer into a caller, or none: a card that lacks one is a
    // programming error, told by the error boundary, and the dialog stays open.
    std::vector<FormWrite> writes;
    for (size_t i = 0; i < 4; ++i)
        writes.push_back({.control = QLatin1String(Data[i].label), .text = Trim(fields[i]->text())});
    // The edits are matched to the card by label name, not by position: the text of txtConsumo
    // goes to memConsumo. An exception thrown here skips close(), and the typed texts remain in
    // the edits.
    WriteCallerControls(QStringLiteral("frmMagazzino"), writes);
    close();
}

} // namespace tavorin
