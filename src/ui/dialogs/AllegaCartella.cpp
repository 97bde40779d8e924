/*
 * Edits a working copy of a record's attachments: ShowAttachmentDialog copies paths and
 * descriptions from the caller's labels into the fields, and btnApplicaClick writes them back to
 * the window that the tag names. Until then nothing in the caller changes, so "Annulla" just
 * closes. Each attachment is one index shared by all the control arrays. A path can change by
 * browsing, clearing or the first fill, and all three reach txtFileChange, which alone decides
 * whether the file can be opened.
 */
#include "ui/dialogs/AllegaCartella.h"

#include "ui/widgets/Commands.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/common/AttachmentBlock.h"
#include "core/common/RecordLayout.h"
#include "core/common/Text.h"
#include "ui/dialogs/CallerControls.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/DialogPictures.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/Windows.h"

namespace tavorin {

namespace {

// Turns an array index into a control name counted from 1: "txtFile" with index 0 gives
// "txtFile01".
QString numbered(const char* prefix, int index)
{
    return QLatin1String(prefix) + LineSuffix(index + 1);
}

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(theme::AttachmentTextFont());
    return label;
}

} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(QWidget* parent)
    : ModalWindow(parent)
{
    setWindowTitle(QStringLiteral(" Allega file"));
    setFixedSize(634, 534);

    // Holds the caller's tag, which btnApplicaClick needs to find where to write.
    lblMemory = HiddenLabel(this, QStringLiteral("lblMemory"));

    const QString instructions[] = {
        QStringLiteral("Selezionare i file da allegare alla scheda corrente servendosi del pulsante Sfoglia."),
        QStringLiteral("Quindi fare clic su Applica e chiudi e poi sul pulsante Salva per salvare le modifiche."),
        QStringLiteral("Per aprire un file è sufficiente premere il pulsante Apri."),
    };
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(18, 14, 18, 16);
    page->setSpacing(4);
    for (int i = 0; i < 3; ++i) {
        lblRigo[i] = new QLabel(instructions[i], this);
        lblRigo[i]->setObjectName(numbered("lblRigo", i));
        lblRigo[i]->setFont(theme::AttachmentTextFont());
        page->addWidget(lblRigo[i]);
    }

    const QFont pathFont = theme::AttachmentPathFont();
    const QFont descriptionFont = theme::AttachmentDescriptionFont();

    for (int i = 0; i < kAttachmentCount; ++i) {
        txtFile[i] = new LineEdit(numbered("txtFile", i), this);
        // Stops typing only; setText and clear from the code still work and still emit
        // textChanged.
        txtFile[i]->setReadOnly(true);
        txtFile[i]->setFont(pathFont);
        txtFile[i]->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; }")
                                      .arg(theme::Css(theme::ReadOnlyPathText), theme::Css(theme::ReadOnlyPathGround)));
        imgCancella[i] = new QToolButton(this);
        imgCancella[i]->setObjectName(numbered("imgCancella", i));
        imgCancella[i]->setIcon(ClearIcon(18));
        imgCancella[i]->setIconSize(QSize(18, 18));
        imgCancella[i]->setAutoRaise(true);
        // The clear button takes no focus on a click and has no place in the Tab order set below.
        imgCancella[i]->setFocusPolicy(Qt::NoFocus);
        imgCancella[i]->setCursor(Qt::PointingHandCursor);
        btnSfoglia[i] = new QPushButton(QStringLiteral("Sfoglia..."), this);
        btnSfoglia[i]->setObjectName(numbered("btnSfoglia", i));
        btnApri[i] = new QPushButton(QStringLiteral("Apri"), this);
        btnApri[i]->setObjectName(numbered("btnApri", i));
        // Must be set here: an attachment with no path fills the field with the empty text it
        // already has, which emits no textChanged, so txtFileChange would not run.
        btnApri[i]->setEnabled(false);
        txtDesc[i] = new LineEdit(numbered("txtDesc", i), this);
        txtDesc[i]->setFont(descriptionFont);

        // The room the window has beyond its rows is shared out between the attachments and the
        // buttons, so that no gap stands alone above the buttons.
        page->addSpacing(i == 0 ? 14 : 18);
        page->addStretch(1);
        page->addWidget(fieldLabel(AttachmentCaption(i + 1, false), this));
        auto* pathRow = new QHBoxLayout;
        pathRow->setSpacing(6);
        pathRow->addWidget(txtFile[i], 1);
        pathRow->addWidget(imgCancella[i]);
        pathRow->addWidget(btnSfoglia[i]);
        pathRow->addWidget(btnApri[i]);
        page->addLayout(pathRow);
        page->addSpacing(4);
        page->addWidget(fieldLabel(AttachmentCaption(i + 1, true), this));
        page->addWidget(txtDesc[i]);

        // Enter means nothing in these fields.
        IgnoreEnter(txtFile[i]);
        IgnoreEnter(txtDesc[i]);

        // textChanged also fires for texts set by the code, unlike textEdited, so the button
        // follows every change of a field that can't be typed in.
        OnSignal(txtFile[i], &QLineEdit::textChanged, this, [this, i] { txtFileChange(i); }, FocusedField::KeptAsTyped);
        OnClick(btnSfoglia[i], this, [this, i] { btnSfogliaClick(i); });
        OnClick(btnApri[i], this, [this, i] { btnApriClick(i); });
        OnClick(imgCancella[i], this, [this, i] { imgCancellaClick(i); });
    }

    btnApplica = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    btnApplica->setObjectName(QStringLiteral("btnApplica"));
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    for (QPushButton* button : {btnApplica, btnAnnulla})
        button->setMinimumSize(130, 32);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnApplica);
    buttons->addWidget(btnAnnulla);
    page->addStretch(1);
    page->addLayout(buttons);

    // Path, "Sfoglia...", "Apri", description of each attachment, then the two buttons.
    QList<QWidget*> order;
    for (int i = 0; i < kAttachmentCount; ++i)
        order << txtFile[i] << btnSfoglia[i] << btnApri[i] << txtDesc[i];
    order << btnApplica << btnAnnulla;
    // Links each control to the next. The bound is written i + 1 < size so that the last control,
    // "Annulla", is never paired with one past the end.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));

    OnClick(btnApplica, this, [this] { btnApplicaClick(); });
    CloseWindowClick(btnAnnulla, this);
}

// Centres only when the program shows the window. A spontaneous event comes from the window
// system, as when a minimised window is restored, and must not move a dialog that the user has
// placed elsewhere.
void TfrmAllegaCartella::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    if (!event->spontaneous())
        CentreOnScreen(this);
}

void TfrmAllegaCartella::btnSfogliaClick(int index)
{
    Dialogs::FileOptions options;
    options.title = QStringLiteral("Selezionare il file da allegare:");
    options.filters = {QStringLiteral("Tutti i file (*)")};
    // Only a path is chosen here, nothing is read: a dialog that fails reaches the error boundary
    // and leaves the path as it was, so no attachment is lost to it.
    const QString path = platform::dialogs().openFile(options);
    // A cancelled choice comes back as an empty path and keeps the present one; removing a path is
    // left to imgCancellaClick.
    if (!path.isEmpty())
        txtFile[index]->setText(path);
}

void TfrmAllegaCartella::btnApriClick(int index)
{
    // The quotes keep a path with spaces in one piece: C:\My files\a.pdf is handed over as "C:\My
    // files\a.pdf". The path can't be blank here, since txtFileChange disables the button for a
    // blank one.
    platform::shell().open(u'"' + Trim(txtFile[index]->text()) + u'"');
}

// Empties the path alone; the description stays. The change of text then disables "Apri" through
// txtFileChange.
void TfrmAllegaCartella::imgCancellaClick(int index)
{
    txtFile[index]->clear();
}

// A path of spaces counts as none, in line with the trimming in btnApriClick.
void TfrmAllegaCartella::txtFileChange(int index)
{
    btnApri[index]->setEnabled(!Trim(txtFile[index]->text()).isEmpty());
}

// Collects all the rows, has AttachmentLabelTexts turn them into pairs of label name and text, and
// writes them in one call.
void TfrmAllegaCartella::btnApplicaClick()
{
    // An unknown tag writes nothing and leaves the window open.
    const std::optional<QString> window = AttachmentTargetWindow(lblMemory->text());
    if (!window)
        return;
    Attachments attachments;
    for (int i = 0; i < kAttachmentCount; ++i)
        attachments[i] = {txtFile[i]->text(), txtDesc[i]->text()};
    std::vector<FormWrite> writes;
    for (const auto& [label, text] : AttachmentLabelTexts(attachments))
        writes.push_back({.control = label, .text = text});
    // Closing comes after the write on purpose: if the window or a label is missing this throws
    // with nothing written, close is not reached, and the user's entries stay on screen.
    WriteCallerControls(*window, writes);
    close();
}

// Reads from `caller` but writes later to the window that `tag` names, so the two must mean the
// same window. The rows count from 0 and the labels from 1: row 0 reads AttachmentPathLabel(1),
// which is lblFile01. A label that the caller lacks makes ControlText throw; it is not shown as an
// empty row.
void ShowAttachmentDialog(QWidget* caller, const QString& tag)
{
    ShowModal<TfrmAllegaCartella>(caller, [&](TfrmAllegaCartella& dialog) {
        dialog.lblMemory->setText(tag);
        for (int i = 0; i < kAttachmentCount; ++i) {
            dialog.txtFile[i]->setText(Trim(ControlText(*caller, AttachmentPathLabel(i + 1))));
            dialog.txtDesc[i]->setText(Trim(ControlText(*caller, AttachmentDescriptionLabel(i + 1))));
        }
    });
}

} // namespace tavorin
