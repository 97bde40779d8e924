/*
 * Builds the customer's input card, binds its keyboard rules and buttons, and moves a customer
 * between the card and a record. One field list, CustomerFields(), drives the creation of the
 * fields, their key rules, the Enter order and the clearing, while kPlaces gives their positions.
 * The widgets are made first and kept in m_fields by control name; rules and commands are bound
 * afterwards and find them by that name. Loading and storing go through FormControls and the
 * record's own control names. The recontact flag and the hidden attachment labels stand outside
 * the field list, so building and clearing treat them apart.
 */
#include "ui/customers/Clienti.h"

#include "core/app/CallerTags.h"
#include "core/app/Manual.h"
#include "core/common/DataFolder.h"
#include "core/common/ProvinceCodes.h"
#include "core/common/Text.h"
#include "core/customers/CustomerRecord.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/FormControls.h"
#include "ui/windows/Guida.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/StatusHint.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/TickBoxes.h"
#include "ui/windows/Windows.h"
#include "ui/customers/ExpClienti.h"
#include "ui/customers/Ricontatta.h"
#include "ui/customers/TrovaClienti.h"
#include "ui/dialogs/AllegaCartella.h"
#include "ui/dialogs/Carta.h"
#include "ui/dialogs/CodFisc.h"
#include "ui/dialogs/Iban.h"
#include "ui/dialogs/PartitaIVA.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"
#include "ui/platform/CardReport.h"
#include "ui/platform/ReportOutput.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <stdexcept>

namespace tavorin {

namespace {

// Pixels from the top of one row of fields to the top of the next, used both to size a band and to
// place its fields, so the two stay in step.
constexpr int kRowPitch = 52;

// Where a field stands: its band (0..4), its row in the band, its left edge from the start of the
// band's fields and its width.
struct Place {
    const char* control;
    int band;
    int row;
    int x;
    int width;
};
// Looked up by name, so the order here is free; the order of creation comes from CustomerFields().
// Full rows end at 696: 480 + 216, 626 + 70 and 386 + 310 all do. A field with a picture button
// leaves room for it, as txtEmail does by ending at 340 + 322 = 662.
constexpr Place kPlaces[] = {
    {"txtCognome", 0, 0, 0, 230},      {"txtNome", 0, 0, 240, 230},      {"txtDitta", 0, 0, 480, 216},
    {"txtSesso", 0, 1, 0, 56},         {"txtRecapito", 0, 1, 66, 190},   {"txtIndirizzoRes", 0, 1, 266, 350},
    {"txtProvRes", 0, 1, 626, 70},     {"txtComuneRes", 0, 2, 0, 210},   {"txtCapRes", 0, 2, 220, 80},
    {"txtDataNasc", 0, 2, 310, 130},   {"txtComuneNasc", 0, 2, 450, 166}, {"txtProvNasc", 0, 2, 626, 70},
    {"txtTelCasa", 1, 0, 0, 225},      {"txtTelUff", 1, 0, 235, 225},    {"txtTelCel", 1, 0, 470, 226},
    {"txtPec", 1, 1, 0, 330},          {"txtEmail", 1, 1, 340, 322},     {"txtCodFisc", 2, 0, 0, 242},
    {"txtCarta", 2, 0, 280, 210},      {"txtScadeCarta", 2, 0, 530, 166}, {"txtPartitaIva", 2, 1, 0, 210},
    {"txtIban", 2, 1, 250, 330},       {"txtTipoPat", 3, 0, 0, 200},     {"txtNumPat", 3, 0, 210, 240},
    {"txtEnteRil", 3, 0, 460, 236},    {"txtDataRil", 3, 1, 0, 130},     {"txtDataSca", 3, 1, 140, 130},
    {"txtConducente", 3, 1, 280, 416}, {"txtQuestioni", 4, 0, 0, 480},   {"txtNote", 4, 1, 0, 376},
    {"txtCodiceDest", 4, 1, 386, 310},
};
// Rows per band, which must exceed the highest row number kPlaces uses in that band: band 0 has
// fields in rows 0 to 2, hence 3.
constexpr int kBandRows[5] = {3, 2, 2, 2, 2};
// Indexed by band like kBandRows, so a new band needs an entry in both and a larger count in
// buildBands.
const Picture kBandPictures[5] = {Picture::Info, Picture::Phone, Picture::Check, Picture::New, Picture::Calendar};

// The small picture buttons right of a field.
struct FieldButton {
    const char* name;
    const char* field;
    const char16_t* hint;
};
// The name ties a button to its action in bindCommands, and the field must be one that buildBands
// has already placed, since the button takes its position and size from it.
constexpr FieldButton kFieldButtons[] = {
    {"btnEmail", "txtEmail", u"Invia una e-mail all'indirizzo indicato."},
    {"btnCodFisc", "txtCodFisc", u"Controlla il codice fiscale."},
    {"btnCarta", "txtCarta", u"Controlla il numero di carta di credito."},
    {"btnPartitaIva", "txtPartitaIva", u"Controlla il numero di partita IVA."},
    {"btnIban", "txtIban", u"Controlla l'IBAN."},
};

// The toolbar in display order. bindCommands refers to some of these commands by their control
// names, so a renamed command must be renamed there as well.
constexpr CardCommand kCommands[] = {
    card_command::New, card_command::Duplicate, card_command::Attach, card_command::Save, card_command::Find,
    card_command::Preview, card_command::Print, card_command::Pdf,
    {"cmdRicontatta", Picture::Phone, u"Da ricontattare", u"Visualizza l'elenco dei Clienti da ricontattare."},
    card_command::Export, card_command::Help, card_command::Exit,
};

const QString kAttachmentTag = QStringLiteral("clienti");

// The sex field upper-cases a..z of its text at every key release, without trimming it.
class UpperCaseOnRelease : public QObject {
public:
    // The edit is both the watched object and the parent, so the filter is destroyed with it and
    // m_edit does not outlive its target.
    explicit UpperCaseOnRelease(LineEdit* edit)
        : QObject(edit)
        , m_edit(edit)
    {
        edit->installEventFilter(this);
    }

protected:
    // Works after the key has done its job: a typed "m" is in the text first and becomes "M" at
    // the release. The text is set just when it differs, because setText moves the cursor to the
    // end and would do so even at an arrow key. Returning false lets the release go on to the
    // edit.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const QString upper = UpperCaseAscii(m_edit->text());
            if (upper != m_edit->text())
                m_edit->setText(upper);
        }
        return false;
    }

private:
    LineEdit* m_edit;
};

} // namespace

TfrmClienti::TfrmClienti(QWidget* parent)
    : CardWindow(QStringLiteral("frmClienti"), QStringLiteral(" Tavorin - Anagrafica Clienti"),
                 {theme::CustomerCardTop, theme::CustomerCardGround, theme::CustomerCardPictureGround},
                 CardFrame::RightColumn("sfoComandi", "sfoNavigatore", "sfoInfo", artwork::Area::Clienti), kCommands,
                 parent)
{
    // The card stores what its fields show as they were typed, and leaves them so: at a command
    // the field being edited keeps its text and the focus, its exit rule not run (a province
    // loaded in small letters is saved so until the clerk leaves the field). It holds no number.
    KeepFocusedFieldAsTyped(this);
    // The order matters from here on: buildBands fills m_fields and creates the flag and the
    // picture buttons, which bindInputRules and bindCommands then look up.
    buildBands();
    // The paths go into m_attachments first and the descriptions after them, so the two labels of
    // one attachment lie kAttachmentCount apart in the list. For i = 1 the names end in File01 and
    // Desc01.
    for (int i = 1; i <= kAttachmentCount; ++i)
        m_attachments << HiddenLabel(container(), AttachmentPathLabel(i), QStringLiteral("File0%1").arg(i));
    for (int i = 1; i <= kAttachmentCount; ++i)
        m_attachments << HiddenLabel(container(), AttachmentDescriptionLabel(i), QStringLiteral("Desc0%1").arg(i));
    bindInputRules();
    bindCommands();
}

TfrmClienti::~TfrmClienti() = default;

// Null for a province, which is a ComboEdit, and for a name the card does not hold. Check which
// kind a field is before using the result.
LineEdit* TfrmClienti::edit(const QString& control) const { return qobject_cast<LineEdit*>(field(control)); }

// Null for a plain edit; ClearCustomerCard relies on this to tell the two kinds of field apart.
ComboEdit* TfrmClienti::province(const QString& control) const { return qobject_cast<ComboEdit*>(field(control)); }

// Works for both kinds of field, and a field that yields no text counts as empty.
QString TfrmClienti::fieldText(const QString& control) const { return Trim(TextOf(field(control)).value_or(QString())); }

// --- Layout -------------------------------------------------------------------------------------

void TfrmClienti::buildBands()
{
    std::array<QWidget*, 5> bands{};
    for (int b = 0; b < 5; ++b)
        bands[size_t(b)] = addSection(kBandRows[b], kRowPitch, kBandPictures[b]);

    // Created in the Enter order, so that Tab follows it too.
    for (const CustomerField& f : CustomerFields()) {
        const QString control = QString::fromUtf16(f.control);
        const Place* place = nullptr;
        for (const Place& p : kPlaces)
            if (control == QLatin1String(p.control))
                place = &p;
        // A field of the record with no place on the card would be lost from it: refused in every
        // build, at once.
        if (!place)
            throw std::logic_error("the customer card places no field " + control.toStdString());
        QWidget* band = bands[size_t(place->band)];
        // Row 0 starts at 24, row 1 at 24 + 52 = 76 and row 2 at 128, measured inside the band.
        const QRect at = sectionPlace(place->x, 24 + place->row * kRowPitch, place->width);

        QWidget* widget = nullptr;
        if (IsProvinceField(control)) {
            auto* combo = new ComboEdit(control, band);
            combo->addItems(ProvinceCodes());
            // -1 stands for no choice, so a new card names no province until one is picked or
            // typed.
            combo->setSelectedIndex(-1);
            combo->setMaxVisibleItems(12);
            // The limit goes on the combo's inner edit because a province can be typed as well as
            // picked from the list.
            combo->edit()->setMaximumLength(f.width);
            widget = combo;
        } else {
            auto* edit = new LineEdit(control, band);
            edit->setMaximumLength(f.width);
            if (control == QLatin1String("txtSesso") || control == QLatin1String("txtDataNasc"))
                edit->setAlignment(Qt::AlignCenter);
            widget = edit;
        }
        // The caption's name swaps the first three letters of the field's: txtNome gets titNome.
        placeField(widget, QStringLiteral("tit") + control.mid(3), QString::fromUtf16(f.caption), at);
        // From here on field(), edit() and province() can find the widget.
        m_fields.insert(control, widget);

        // The flag has no entry in CustomerFields(), so it is made along with the field it stands
        // beside and shares its row.
        if (control == QLatin1String("txtQuestioni")) {
            m_recontact = new QCheckBox(QStringLiteral("Da ricontattare"), band);
            m_recontact->setObjectName(QString::fromUtf16(CustomerRecontactFlag));
            m_recontact->setFont(theme::FlagFont());
            ColourTickBoxCaption(m_recontact, theme::Recontact);
            // QRect::right() is x + width - 1, so adding 17 leaves a gap of 16. With txtQuestioni
            // 480 wide the flag runs from 496 to 696, level with the end of the full rows.
            m_recontact->setGeometry(at.right() + 17, at.y(), 200, at.height());
            hints()->add(m_recontact,
                         QStringLiteral("Annota che il cliente è da ricontattare per questioni in sospeso."));
        }
    }

    for (const FieldButton& b : kFieldButtons) {
        QWidget* beside = field(QLatin1String(b.field));
        const bool email = QLatin1String(b.name) == QLatin1String("btnEmail");
        // The button shares the field's parent, so the field's geometry can be used for it without
        // converting coordinates.
        auto* button = new DrawnPicture(QLatin1String(b.name),
                                        email ? artwork::Paint(artwork::PaintEnvelope) : PicturePaint(Picture::Check, 1),
                                        DrawnPicture::Role::Clickable, beside->parentWidget());
        // A square as high as the field, 4 pixels clear of it, as right() already falls one short
        // of the edge.
        button->setGeometry(beside->geometry().right() + 5, beside->y(), beside->height(), beside->height());
        hints()->add(button, QString::fromUtf16(b.hint));
    }
}

// --- Input rules --------------------------------------------------------------------------------

void TfrmClienti::bindInputRules()
{
    QList<QWidget*> chain;
    for (const CustomerField& f : CustomerFields()) {
        QWidget* widget = field(QString::fromUtf16(f.control));
        chain.append(widget);
        // Two handles on one field: widget is what takes the focus and goes into the chain, text
        // is the line edit that holds the characters. For a province they differ, and text becomes
        // the combo's inner edit.
        QLineEdit* text = qobject_cast<LineEdit*>(widget);
        auto* combo = qobject_cast<ComboEdit*>(widget);
        if (combo) {
            text = combo->edit();
            SelectNoneOnFocus(combo);
        }
        // Three independent settings per field follow: which keys are accepted, what happens to
        // the text while typing, and what happens to it on leaving. A new enum value needs its own
        // case, or it does nothing here.
        switch (f.keys) {
        case CustomerKeys::Any:
            break;
        case CustomerKeys::Text:
            UseTextKeyFilter(widget);
            break;
        case CustomerKeys::Company:
            UseTextKeyFilter(widget, QStringLiteral("&"));
            break;
        case CustomerKeys::Digits:
            UseDigitKeyFilter(widget);
            break;
        case CustomerKeys::Iban:
            UseTextKeyFilter(widget);
            // The cast holds because text was taken from a LineEdit in both branches above.
            UseIbanPaste(static_cast<LineEdit*>(text));
            break;
        }
        switch (f.typing) {
        case CustomerTyping::None:
            break;
        case CustomerTyping::UpperCase:
            UpperCaseTyping(text);
            break;
        case CustomerTyping::Trim:
            TrimTyping(text);
            break;
        case CustomerTyping::UpperCaseOnRelease:
            // Not leaked: the edit becomes the filter's parent and deletes it.
            new UpperCaseOnRelease(static_cast<LineEdit*>(text));
            break;
        }
        switch (f.exit) {
        case CustomerExit::None:
            break;
        case CustomerExit::Trim:
            // Runs on leaving the field and not at a command, where the focused field keeps its
            // text; storing therefore trims again by itself.
            OnFieldExit(widget, [text] { guarded([text] { text->setText(Trim(text->text())); }); });
            break;
        case CustomerExit::TrimUpperCase:
            // Trimmed first, then upper-cased: " mi " becomes "MI".
            OnFieldExit(widget, [text] { guarded([text] { text->setText(UpperCaseAscii(Trim(text->text()))); }); });
            break;
        }
    }
    // The surname now stands at both ends of the list, which closes the Enter ring.
    chain.append(chain.front()); // from the recipient code back to the surname
    EnterMovesFocusChain(chain);

    // Tab follows the Enter order, with the flag between the pending questions and the notes.
    QList<QWidget*> tabs = chain.mid(0, chain.size() - 1);
    // Drop the repeated surname before inserting, or the tab order would name one widget twice.
    // Inserting at the index of the notes puts the flag just ahead of them.
    tabs.insert(tabs.indexOf(field(QStringLiteral("txtNote"))), m_recontact);
    // setTabOrder links one pair at a time, so the pairs are set from front to back.
    for (qsizetype i = 0; i + 1 < tabs.size(); ++i)
        setTabOrder(tabs[i], tabs[i + 1]);
}

// --- Commands that open other windows -----------------------------------------------------------

void TfrmClienti::bindCommands()
{
    // The four checks receive the trimmed text as it stands on the card, saved or not.
    onClick("btnCodFisc", [this] { ShowTaxCodeCheck(this, fieldText(QStringLiteral("txtCodFisc"))); });
    onClick("btnPartitaIva", [this] { ShowPartitaIvaCheck(this, fieldText(QStringLiteral("txtPartitaIva"))); });
    onClick("btnIban", [this] { ShowIbanCheck(this, fieldText(QStringLiteral("txtIban"))); });
    onClick("btnCarta", [this] { ShowCardCheck(this, fieldText(QStringLiteral("txtCarta"))); });
    onClick("btnEmail", [this] {
        platform::shell().open(QStringLiteral("\"mailto:") + fieldText(QStringLiteral("txtEmail")) + QLatin1Char('"'));
    });
    onClick("cmdFile", [this] { ShowAttachmentDialog(this, kAttachmentTag); });
    // The tag stays with the search, which decides from it where the chosen customer is written.
    onClick("cmdTrova", [this] { ShowCustomerSearch(this, QStringLiteral("clienti")); });
    onClick("cmdRicontatta", [this] { ShowModal<TfrmRicontatta>(this); });
    onClick("cmdEsporta", [this] { ShowModal<TfrmExpClienti>(this); });
    onClick("cmdGuida", [this] {
        OpenHelpWindow(this, QStringLiteral("Applicazione Anagrafica Clienti."), HelpText(ManualParagraphs(2, 11)));
    });
    // A file that cannot be written is reported by the error boundary, and nothing is asked.
    onClick("cmdStampa", [this] { report::Print(CustomerCardReport()); });
    // The report is built at the click, so edits made since the last preview are in it.
    onClick("cmdAnteprima", [this] { report::Preview(CustomerCardReport()); });
    onClick("cmdPDF", [this] { report::ExportCardPdf(CustomerCardReport(), QString::fromLatin1(files::CustomerCard)); });
}

// --- Card routines ------------------------------------------------------------------------------

void TfrmClienti::ClearCustomerCard()
{
    // Covers the fields alone; the flag and the labels need their own lines below.
    for (const CustomerField& f : CustomerFields()) {
        const QString control = QString::fromUtf16(f.control);
        if (ComboEdit* combo = province(control))
            combo->setText(QString());
        else
            edit(control)->setText(QString());
    }
    m_recontact->setChecked(false);
    // The labels are hidden, so nothing on screen would show that they still held the previous
    // customer's attachments.
    for (QLabel* label : std::as_const(m_attachments))
        label->setText(QString());
    // Without this the emptied card would still count as the stored customer it showed before.
    forgetStoredRecord();
    TakeFocus(field(QStringLiteral("txtCognome")));
}

// Turns the record into writes addressed to controls and lets FormControls carry them out;
// StoreCustomerCard is the way back. The stored position is not touched here.
void TfrmClienti::LoadCustomerCard(const CustomerRecord& record)
{
    // Every write is known to find its control: the card holds every field of the record.
    FormControls(this).write(CustomerFormWrites(record));
}

CustomerRecord TfrmClienti::StoreCustomerCard() const
{
    // FormControls takes a non-const window because it can also write; just read is called on it
    // here, so the const promise holds. CustomerRecordFromForm makes the record from the texts
    // read.
    return CustomerRecordFromForm(FormControls(const_cast<TfrmClienti*>(this)).read(CustomerRecord::Controls()));
}

} // namespace tavorin
