// The header edits of the invoice window and the sections that hold them: the issuer, the customer,
// the XML creation and the other data.
#include "ui/invoice/FattureXML.h"
#include "ui/widgets/Theme.h"

#include "ui/widgets/Commands.h"
#include "core/invoice/InvoiceCheckRun.h"
#include "core/app/Contacts.h"
#include "core/common/Numbers.h"
#include "core/invoice/HeaderFields.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/StatusHint.h"
#include "ui/windows/Windows.h"
#include "ui/invoice/Istruzioni.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>

namespace tavorin {

namespace {

// Builds four sections of the invoice window by placing widgets at fixed coordinates on the panel
// each builder is given. The builders supply only a control name and a position: addHeaderEdit
// looks the name up in the header table, applies the rules found there and files the edit in
// m_header. Check boxes, hidden labels and the buttons needed later are kept in members in the
// same way. The sections have to be built before buildLookups and connectCheckButtons run, since
// those two connect the widgets created here.
constexpr int kEditHeight = 24;
// Distance from the top of a field up to the top of its caption. The caption is 18 high, so 2
// pixels stay free: a field at y 34 has its caption from 14 to 32.
constexpr int kCaptionGap = 20;

// Takes the position of the field, not of the label: y is the field's top and the label is moved
// up from it. The parent widget owns the label, so callers need not delete it.
QLabel* caption(const QString& text, QWidget* parent, int x, int y, int width)
{
    auto* label = new QLabel(text, parent);
    label->setFont(theme::CaptionFont());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Caption)));
    // Must come after the font and the style sheet, because the next line reads the width this
    // call gives the label for its text.
    label->adjustSize();
    // The wider of the field and the text wins, so a long caption over a narrow field runs on to
    // the right instead of being cut. With a field of 50 and a text of 70 the label is 70 wide and
    // may reach over the next column.
    label->setGeometry(x, y - kCaptionGap, std::max(width, label->width()), 18);
    return label;
}

} // namespace

// Turns one record of the header table into a caption and an edit. The record decides length,
// read-only state, key filter, typing rule, colouring and what happens on leaving the field, so a
// change of rule belongs in the table and a change of place in the section builders. Throws
// std::logic_error for a name the table lacks, before any widget is created.
LineEdit* TfrmFattureXML::addHeaderEdit(const QString& control, QWidget* parent, int x, int y, int width)
{
    const HeaderField* field = FindHeaderField(control);
    // A control the header table does not describe would be built without its rules: refused in
    // every build, at once, where an assertion would let a release build run on without it.
    if (!field)
        throw std::logic_error("the invoice header describes no field " + control.toStdString());
    QLabel* title = caption(field->caption, parent, x, y, width);
    // Swaps the first three characters of the control name for "tit": "txtCausale" gives
    // "titCausale". A control name therefore needs a prefix of exactly three characters.
    title->setObjectName(QStringLiteral("tit") + control.mid(3));

    auto* edit = new LineEdit(control, parent);
    title->setBuddy(edit); // how a save's question names the field (FieldCaption)
    edit->setGeometry(x, y, width, kEditHeight);
    edit->setFont(theme::DocumentFieldFont());
    // The table's marker for no limit is handed to the edit as 0; every other length is passed on
    // unchanged.
    edit->setMaximumLength(field->maxLength == HeaderField::NoLimit ? 0 : field->maxLength);
    edit->setReadOnly(field->readOnly());

    // One rule per field, chosen by the table. The switch has no default, so a compiler that warns
    // about unhandled enumerators points here when a new key rule is added.
    switch (field->keyRule) {
    case HeaderKeyRule::Text:
        UseTextKeyFilter(edit, field->admitted);
        break;
    case HeaderKeyRule::Digit:
        UseDigitKeyFilter(edit);
        break;
    case HeaderKeyRule::Amount:
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter); // as every amount of the windows
        UseAmountKeyFilter(edit);
        break;
    case HeaderKeyRule::Code:
        UseCodeKeyFilter(edit);
        break;
    // Typed keys follow the same filter as a code; the IBAN differs only in the paste rule added
    // on top of it.
    case HeaderKeyRule::Iban:
        UseCodeKeyFilter(edit);
        UseIbanPaste(edit);
        break;
    case HeaderKeyRule::Letter:
        UseLetterKeyFilter(edit);
        break;
    case HeaderKeyRule::Picker:
    case HeaderKeyRule::Date:
        break; // read-only: the picker and date keys belong to the lookups
    }
    // Independent of the key rule above: that one filters keys, this one treats the typed text,
    // and a record may combine the two freely.
    switch (field->typingRule) {
    case HeaderTypingRule::UpperCase:
        UpperCaseTyping(edit);
        break;
    case HeaderTypingRule::Trim:
        TrimTyping(edit);
        break;
    case HeaderTypingRule::None:
        break;
    }
    if (field->coloured())
        FocusColouring(edit);
    // Hooks AmountFieldExit to the moment the field is left, with the number of decimals shared by
    // the header amounts. The lambda captures nothing, so it does not depend on the table record
    // or on this call's locals.
    if (field->exitRule == HeaderExitRule::ColouringAmount) {
        OnNumberFieldExit(edit, [](const QString& text) { return AmountFieldExit(text, HeaderAmountDecimals, QString()); });
    }
    // The name is the key under which the edit is filed, so two fields must not share one control
    // name.
    m_header.insert(control, edit);
    return edit;
}

// Creates and places a button but connects nothing. The caller uses the returned pointer, either
// to connect it at once, as for the portal button, or to keep it in a member for
// connectCheckButtons.
QPushButton* TfrmFattureXML::addButton(const QString& name, const QString& text, QWidget* parent,
                                       const QRect& geometry, const QString& hint)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(theme::CommandFont());
    // An empty hint registers nothing with the status hints.
    if (!hint.isEmpty())
        hints()->add(button, hint);
    return button;
}

namespace {
// Used for the issuer's province and also for the office field, which is filled from a province
// list too.
const QString kPickHintProvince = QStringLiteral("Seleziona la provincia dall'elenco.");
// This text and the next are shared by the issuer and the customer sections, so a change of
// wording shows in both.
const QString kCheckTaxCode = QStringLiteral("Controlla il codice fiscale.");
const QString kCheckVatNumber = QStringLiteral("Controlla il numero di partita IVA.");
} // namespace

// Fields are 24 high and lie on a grid from x 16 to x 930. A button sits 4 pixels after its field:
// the first one is at 16 + 150 + 4 = 170, and the next field starts 40 after the button, at 210.
// The rows are 66 apart, except that the second comes 78 after the first to leave room for the
// radio buttons at y 62.
void TfrmFattureXML::buildIssuerSection(QWidget* panel)
{
    addHeaderEdit(QStringLiteral("txtDenominazioneDitta"), panel, 16, 34, 420);
    addHeaderEdit(QStringLiteral("txtCognomeDitta"), panel, 452, 34, 230);
    addHeaderEdit(QStringLiteral("txtNomeDitta"), panel, 698, 34, 232);

    addHeaderEdit(QStringLiteral("txtIdCodiceDitta"), panel, 16, 112, 150);
    addFieldButton(QStringLiteral("btnIdCodiceDitta"), Picture::Check, panel, 170, 112, kCheckVatNumber);
    addHeaderEdit(QStringLiteral("txtCodFiscDitta"), panel, 210, 112, 200);
    addFieldButton(QStringLiteral("btnCodFiscDitta"), Picture::Check, panel, 414, 112, kCheckTaxCode);
    addHeaderEdit(QStringLiteral("txtRegimeFiscaleDitta"), panel, 454, 112, 450);
    // buildLookups asks for its buttons by the name stored in each lookup record, so a picker
    // button that has a record must carry the same name here.
    addFieldButton(QStringLiteral("impRegimeFiscaleDitta"), Picture::Pick, panel, 908, 112,
                   QStringLiteral("Seleziona il Regime Fiscale dall'elenco."));

    addHeaderEdit(QStringLiteral("txtIndirizzoDitta"), panel, 16, 178, 360);
    addHeaderEdit(QStringLiteral("txtComuneDitta"), panel, 392, 178, 250);
    addHeaderEdit(QStringLiteral("txtCapDitta"), panel, 658, 178, 70);
    addHeaderEdit(QStringLiteral("txtProvDitta"), panel, 744, 178, 160);
    addFieldButton(QStringLiteral("impProvDittaDitta"), Picture::Pick, panel, 908, 178, kPickHintProvince);

    addHeaderEdit(QStringLiteral("txtTelefonoDitta"), panel, 16, 244, 150);
    addHeaderEdit(QStringLiteral("txtEmailDitta"), panel, 182, 244, 330);
    addHeaderEdit(QStringLiteral("txtUfficioDitta"), panel, 528, 244, 200);
    addFieldButton(QStringLiteral("impUfficioDitta"), Picture::Pick, panel, 732, 244, kPickHintProvince);
    addHeaderEdit(QStringLiteral("txtNumeroREADitta"), panel, 772, 244, 158);

    addHeaderEdit(QStringLiteral("txtCapitaleSociale"), panel, 16, 310, 150);
    addHeaderEdit(QStringLiteral("txtSocioUnico"), panel, 182, 310, 200);
    addFieldButton(QStringLiteral("impSocioUnico"), Picture::Pick, panel, 386, 310,
                   QStringLiteral("Indica se la società si compone di un unico socio o di più soci."));
    addHeaderEdit(QStringLiteral("txtStatoLiquidazioneDitta"), panel, 426, 310, 478);
    addFieldButton(QStringLiteral("impStatoLiquidazioneDitta"), Picture::Pick, panel, 908, 310,
                   QStringLiteral("Seleziona lo Stato Liquidazione dall'elenco."));

    // Which name of the issuer goes into the XML file: one group of two.
    m_issuerCompanyName = new QRadioButton(QStringLiteral("Inserisci in XML"), panel);
    // Qt makes radio buttons with the same parent exclusive by default, which is what ties these
    // two together without a button group. Another radio button placed directly on this panel
    // would join them.
    m_issuerCompanyName->setObjectName(QStringLiteral("optDenominazioneDitta"));
    m_issuerCompanyName->setGeometry(16, 62, 200, 22);
    m_issuerPersonName = new QRadioButton(QStringLiteral("Inserisci in XML"), panel);
    m_issuerPersonName->setObjectName(QStringLiteral("optCognomeDitta"));
    m_issuerPersonName->setGeometry(452, 62, 200, 22);
    // Starts the pair with the person's name selected, so one of the two is on before the user
    // touches them.
    m_issuerPersonName->setChecked(true);

    auto* logoShape = new ShapeRect(QStringLiteral("sfoLogo"), Qt::white, theme::FrameEdge, panel, 8);
    logoShape->setGeometry(16, 360, 200, 44);
    hints()->clearOver(logoShape);
    // Created after the frame and with the same geometry: later siblings lie on top in Qt, so the
    // picture is drawn over the frame and receives the clicks.
    auto* logo = new DrawnPicture(QStringLiteral("btnLogo"),
                                  CaptionedPicturePaint(Picture::Logo, QStringLiteral("Logo della Ditta"),
                                                        theme::CommandFont()),
                                  DrawnPicture::Role::Clickable, panel);
    logo->setGeometry(16, 360, 200, 44);
    hints()->add(logo, QStringLiteral("Carica il logo della Ditta emittente."));
}

// Uses the issuer's grid, with a nested panel between the second row of fields and the address.
// Here the names are chosen with check boxes, which Qt does not make exclusive, so buildLookups
// has to keep each pair opposite.
void TfrmFattureXML::buildCustomerSection(QWidget* panel)
{
    addHeaderEdit(QStringLiteral("txtDenominazioneCliente"), panel, 16, 34, 392);
    addFieldButton(QStringLiteral("impDenominazioneCliente"), Picture::Find, panel, 412, 34,
                   QStringLiteral("Importa i dati dall'archivio anagrafico dei clienti."));
    addHeaderEdit(QStringLiteral("txtCognomeCliente"), panel, 452, 34, 230);
    addHeaderEdit(QStringLiteral("txtNomeCliente"), panel, 698, 34, 232);

    addHeaderEdit(QStringLiteral("txtIdCodiceCliente"), panel, 16, 112, 300);
    addFieldButton(QStringLiteral("btnIdCodiceCliente"), Picture::Check, panel, 320, 112, kCheckVatNumber);
    addHeaderEdit(QStringLiteral("txtCodFiscCliente"), panel, 360, 112, 200);
    addFieldButton(QStringLiteral("btnCodFiscCliente"), Picture::Check, panel, 564, 112, kCheckTaxCode);
    addHeaderEdit(QStringLiteral("txtPaeseCliente"), panel, 604, 112, 300);
    addFieldButton(QStringLiteral("impPaeseCliente"), Picture::Pick, panel, 908, 112,
                   QStringLiteral("Seleziona il Paese dall'elenco."));

    // The recipient's address for the exchange system: code or certified e-mail.
    auto* destination = new QWidget(panel);
    destination->setObjectName(QStringLiteral("panCodiceDest"));
    // The widgets inside count from this panel's corner: the code field at 8, 34 appears at 16,
    // 186 of the section and so lines up with the fields above. The panel ends at y 252, clear of
    // the address captions that start at 280.
    destination->setGeometry(8, 152, 930, 100);
    auto* frame = new ShapeRect(QStringLiteral("sfoCodiceDest"), theme::CodeFrame, theme::FrameEdge,
                                destination, 8);
    frame->setGeometry(destination->rect());
    hints()->clearOver(destination);
    hints()->clearOver(frame);
    addHeaderEdit(QStringLiteral("txtCodiceDest"), destination, 8, 34, 140);
    // The button is kept in a local because its click is connected just below.
    auto* info = addFieldButton(QStringLiteral("hlpCodiceDest"), Picture::Info, destination, 152, 34,
                                QStringLiteral("Visualizza le informazioni relative al Codice Destinatario."));
    OnClick(info, this, [this] { ShowModal<TfrmIstruzioni>(this); });
    addHeaderEdit(QStringLiteral("txtPecDest"), destination, 330, 34, 592);

    addHeaderEdit(QStringLiteral("txtIndirizzoCliente"), panel, 16, 300, 300);
    addHeaderEdit(QStringLiteral("txtComuneCliente"), panel, 332, 300, 230);
    addHeaderEdit(QStringLiteral("txtCapCliente"), panel, 578, 300, 70);
    addHeaderEdit(QStringLiteral("txtProvCliente"), panel, 664, 300, 50);
    addFieldButton(QStringLiteral("impProvCliente"), Picture::Pick, panel, 718, 300,
                   QStringLiteral("Seleziona la sigla della provincia dall'elenco."));
    addHeaderEdit(QStringLiteral("txtNazioneCliente"), panel, 758, 300, 146);
    addFieldButton(QStringLiteral("impNazioneCliente"), Picture::Pick, panel, 908, 300,
                   QStringLiteral("Seleziona il Paese dall'elenco."));

    // Files each box in m_checks by name, whatever its parent is. buildLookups walks that map to
    // find the partners, so a box made without this helper would not take part in a pair.
    auto check = [this](const QString& name, QWidget* parent, int x, int y, bool on) {
        auto* box = new QCheckBox(QStringLiteral("Inserisci in XML"), parent);
        box->setObjectName(name);
        box->setGeometry(x, y, 200, 22);
        box->setChecked(on);
        m_checks.insert(name, box);
    };
    // Each pair starts with one box ticked and one clear. That has to be set right here, because
    // the pairing reacts to a user's click and not to setChecked.
    check(QStringLiteral("chkDenominazioneCliente"), panel, 16, 62, true);
    check(QStringLiteral("chkCognomeCliente"), panel, 452, 62, false);
    check(QStringLiteral("chkCodiceDest"), destination, 8, 64, false);
    check(QStringLiteral("chkPecDest"), destination, 330, 64, true);
}

// The data-check and create buttons go into members: connectCheckButtons connects both, and
// runInvoiceCheck may enable or disable the second. The portal button needs nothing from the
// window and is connected on the spot.
void TfrmFattureXML::buildXmlSection(QWidget* panel)
{
    auto* heading = new QLabel(QStringLiteral("Dati di trasmissione del file XML"), panel);
    heading->setFont(theme::DocumentSectionHeadingFont());
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Caption)));
    // The panel's width is read once, so the panel must already have its final size; a later
    // resize would leave the heading off centre.
    heading->setGeometry(0, 28, panel->width(), 30);
    heading->setAlignment(Qt::AlignCenter);

    addHeaderEdit(QStringLiteral("txtCodFiscTra"), panel, 250, 116, 260);
    addHeaderEdit(QStringLiteral("txtProgressivo"), panel, 560, 116, 136);

    // The hint comes from the data-check profile, as the summary button takes its own from the
    // summary profile. The three buttons are 240 wide with gaps of 10, covering x 103 to 843.
    m_dataCheckButton = addButton(QStringLiteral("btnControlloDati"), QStringLiteral("Controlla dati inseriti"), panel,
                                  QRect(103, 200, 240, 44),
                                  InvoiceCheckProfile::of(InvoiceCheckMode::DataCheck).statusHint);
    m_createXmlButton = addButton(QStringLiteral("btnCreaXML"), QStringLiteral("Crea file XML"), panel,
                                  QRect(353, 200, 240, 44),
                                  QStringLiteral("Salva sul tuo computer il file XML da inviare all'Agenzia delle Entrate."));
    auto* portal = addButton(
        QStringLiteral("btnVisualizzaXML"), QStringLiteral("Trasmetti Fattura Elettronica"), panel,
        QRect(603, 200, 240, 44),
        QStringLiteral("Collegati al sito Fatture e Corrispettivi dell'Agenzia delle Entrate e trasmetti la fattura "
                       "elettronica."));
    OnClick(portal, this, [] { platform::shell().open(QString::fromLatin1(InvoicePortal)); });

    auto* steps = new QLabel(
        QStringLiteral("Controlla i dati dell'intera fattura, crea il file XML e trasmettilo al Sistema di "
                       "Interscambio dal sito dell'Agenzia delle Entrate."),
        panel);
    steps->setWordWrap(true);
    steps->setAlignment(Qt::AlignCenter);
    steps->setFont(theme::InstructionFont());
    steps->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Steps)));
    steps->setGeometry(40, 280, 866, 44);

    // A hidden label used as storage: invoiceTexts asks for "lblNumVoce" by name along with the
    // visible fields. It must stay although nobody sees it, and its text has to be kept as a
    // value.
    auto* counter = new QLabel(QStringLiteral("1"), panel);
    counter->setObjectName(QStringLiteral("lblNumVoce"));
    counter->hide();
    m_labels.insert(counter->objectName(), counter);
}

// Six rows at a steady distance of 66, from y 34 to y 364, on the same grid as the issuer's
// section.
void TfrmFattureXML::buildOtherDataSection(QWidget* panel)
{
    addHeaderEdit(QStringLiteral("txtCausale"), panel, 16, 34, 720);
    addHeaderEdit(QStringLiteral("txtImportoBollo"), panel, 752, 34, 178);
    addHeaderEdit(QStringLiteral("txtBeneficiario"), panel, 16, 100, 914);
    addHeaderEdit(QStringLiteral("txtCondizioniPagamento"), panel, 16, 166, 300);
    addFieldButton(QStringLiteral("impCondizioniPagamento"), Picture::Pick, panel, 320, 166,
                   QStringLiteral("Seleziona le condizioni di pagamento dall'elenco."));
    addHeaderEdit(QStringLiteral("txtModalitaPagamento"), panel, 360, 166, 400);
    addFieldButton(QStringLiteral("impModalitaPagamento"), Picture::Pick, panel, 764, 166,
                   QStringLiteral("Seleziona le modalità di pagamento dall'elenco."));
    addHeaderEdit(QStringLiteral("txtImportoPagamento"), panel, 804, 166, 126);
    addHeaderEdit(QStringLiteral("txtIBAN"), panel, 16, 232, 330);
    addFieldButton(QStringLiteral("btnIban"), Picture::Check, panel, 350, 232,
                   QStringLiteral("Controlla il codice IBAN."));
    auto* note = new QLabel(
        QStringLiteral("<<  Indicare il codice IBAN di 27 caratteri nel caso di pagamento mediante bonifico bancario."),
        panel);
    note->setWordWrap(true);
    note->setFont(theme::DocumentNoteFont());
    note->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Remark)));
    // Centred on the IBAN field beside it: the field runs from 232 to 256 and the note from 224 to
    // 264, both with their middle at 244. The height has to hold the wrapped text.
    note->setGeometry(388, 224, 542, 40);
    addHeaderEdit(QStringLiteral("txtNumeroDDT"), panel, 16, 298, 200);
    addHeaderEdit(QStringLiteral("txtDataDDT"), panel, 232, 298, 120);
    addFieldButton(QStringLiteral("impDataDDT"), Picture::Calendar, panel, 356, 298,
                   QStringLiteral("Seleziona una data dal calendario."));
    addHeaderEdit(QStringLiteral("txtAnnotazioni"), panel, 16, 364, 914);
}

} // namespace tavorin
