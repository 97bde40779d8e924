/*
 * Builds the electronic-invoice window, switches between its six sections, sets up a blank invoice
 * and moves the issuer's data between the fields and the settings. The constructor lays everything
 * out in a fixed order and files checks, labels and summary edits by object name in shared maps,
 * so a name used in a later lookup must match the one given at creation. Which panel is unhidden
 * is the record of the open section: ShowSection sets it and openSection reads it back. A tab
 * click goes through sectionTabClick, which adds the emptying, refilling, timer and focus work.
 * Settings values are applied before the reset that follows, and that reset leaves the issuer's
 * fields as they are.
 */
#include "ui/invoice/FattureXML.h"

#include "ui/widgets/Commands.h"

#include "core/app/CallerTags.h"
#include "core/app/Manual.h"
#include "core/common/DataFolder.h"
#include "core/common/FormTexts.h"
#include "core/common/RecordLayout.h"
#include "core/common/Text.h"
#include "core/storage/SettingsValues.h"
#include "core/invoice/HeaderFields.h"
#include "core/invoice/InvoiceSections.h"
#include "core/invoice/InvoiceSettings.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/windows/Guida.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/GoodsLineGrid.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/StatusHint.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/TickBoxes.h"
#include "ui/widgets/Toolbar.h"
#include "ui/widgets/Refusals.h"
#include "ui/windows/Navigation.h"
#include "ui/windows/Windows.h"
#include "ui/invoice/NumerazioneXML.h"
#include "ui/platform/ErrorBoundary.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>

namespace tavorin {

namespace {


// In the container's coordinates. All six panels get this same rectangle, so only one may be
// visible at a time, and buildTabs centres the tab row over its width.
constexpr QRect kSectionArea(24, 182, 946, 426);
constexpr QSize kTabSize(155, 40);

// Sections are numbered from 1 and the panel and tab arrays from 0: Issuer is 1 and lands in slot
// 0. openSection does the reverse with i + 1.
int sectionIndex(InvoiceSection section) { return int(section) - 1; }

// The object names given to the tools are the keys by which bindToolbar and buildCommands find the
// buttons again to connect them; renaming one here means renaming it there too.
DocumentFrame InvoiceFrame(const DocumentArchive& archive)
{
    return {QStringLiteral("frmFattureXML"),
            QStringLiteral(" Tavorin - Gestione Fatture XML"),
            archive,
            // Six white groups, left to right.
            {
                {{"cmdNuovo", Picture::New, u"Prepara la schermata per l'emissione di una nuova fattura."},
                 {"cmdSalva", Picture::Save, u"Salva in archivio la fattura corrente."},
                 {"cmdTrova", Picture::Find, u"Trova una fattura in archivio."},
                 {"cmdDaSaldare", Picture::Unpaid, u"Visualizza il riepilogo delle fatture non saldate."},
                 {"cmdFile", Picture::Attach, u"Allega file alla fattura corrente."}},
                {{"cmdImportaPrev", Picture::ImportDdt, u"Importa i dati da un DDT in archivio."}},
                {{"cmdStampa", Picture::Print, u"Stampa il documento di sintesi della fattura corrente.", u"Stampa"}},
                BrowseTools(u"Visualizza la prima fattura in archivio.", u"Visualizza la fattura precedente in archivio.",
                            u"Visualizza la fattura successiva in archivio.", u"Visualizza l'ultima fattura in archivio."),
                {{"cmdEsporta", Picture::Export, u"Esporta le fatture in archivio in un file di Microsoft Excel."},
                 {"cmdNumerazione", Picture::Numbering,
                  u"Imposta il numero iniziale per la numerazione automatica delle fatture."}},
                HelpAndExitTools(),
            },
            QStringLiteral("Pronto per archiviare una nuova fattura..."),
            780,
            QStringLiteral("txtDenominazioneDitta"),
            QStringLiteral("la fattura")};
}

} // namespace

// The order of the steps matters. The container comes first because the rest is placed in it, the
// panels must exist before the section builders fill them, and the goods grid must exist before
// buildCommands connects its import signal. ShowSection comes near the end since it touches every
// tab and panel.
TfrmFattureXML::TfrmFattureXML(QWidget* parent)
    : DocumentWindow(InvoiceFrame(archive()), parent)
{
    m_container = container();
    bindToolbar();
    buildHeaderBand();
    buildTabs();
    for (const InvoiceSectionTab& tab : InvoiceSectionTabs()) {
        auto* panel = new QWidget(m_container);
        panel->setObjectName(QStringLiteral("panSezione") + SectionSuffix(tab.section));
        panel->setGeometry(kSectionArea);
        auto* background = new ShapeRect(QStringLiteral("sfoSezione") + SectionSuffix(tab.section), theme::SectionFill,
                                          Qt::white, panel, 8);
        background->setGeometry(panel->rect());
        hints()->clearOver(panel);
        hints()->clearOver(background);
        // Filed by section number, not by loop position, so the builders below get the right panel
        // even if the tab table is in another order.
        m_panels[sectionIndex(tab.section)] = panel;
        // A refused field of a section not on show brings its section (TellRefusal).
        OnReveal(panel, [this, section = tab.section] { ShowSection(section); });
    }
    // Built in the order of the tab chain: the band first, then the sections as they are numbered.
    buildIssuerSection(m_panels[0]);
    buildCustomerSection(m_panels[1]);
    buildGoodsSection(m_panels[2]);
    buildSummarySection(m_panels[3]);
    buildXmlSection(m_panels[4]);
    buildOtherDataSection(m_panels[5]);
    buildPaidBox();
    buildHidden();
    buildLookups();
    buildCommands();

    // Only created here, not started: opening the summary section starts it. At 500 ms a tick, the
    // check icon is on for half a second and off for half a second.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(500);
    OnSignal(m_timer, &QTimer::timeout, this, [this] { Timer1Timer(); }, FocusedField::KeptAsTyped);

    m_createXmlButton->setEnabled(false);
    connectCheckButtons();
    ShowSection(InvoiceSection::Issuer);
}

// Nothing is released by hand: the timer and the widgets made here have a Qt parent that deletes
// them, and the maps and arrays hold plain pointers that own nothing.
TfrmFattureXML::~TfrmFattureXML() = default;

// --- Frame of the window -----------------------------------------------------------------------

void TfrmFattureXML::bindToolbar()
{
    // These two labels are made by the base class; filing them under their own object names lets
    // them be looked up like the labels made here.
    m_labels.insert(position()->objectName(), position());
    m_labels.insert(startLabel()->objectName(), startLabel());
    auto* numbering = m_container->findChild<QAbstractButton*>(QStringLiteral("cmdNumerazione"));
    OnClick(numbering, this, [this] {
        ShowModal<TfrmNumerazioneXML>(this, [](TfrmNumerazioneXML& window) {
            window.memory()->setText(QString::fromUtf16(InvoiceNumberingTag));
        });
    });
    auto* help = m_container->findChild<QAbstractButton*>(QStringLiteral("cmdGuida"));
    OnClick(help, this, [this] { OpenHelpWindow(this, InvoiceHelpTitle(), HelpText(InvoiceHelpParagraphs())); });
}

void TfrmFattureXML::buildHeaderBand()
{
    // Positions of the fields are relative to the band. A lookup button stands 4 pixels after the
    // end of its field: the document type starts at 12 and is 300 wide, so its button is at 316;
    // likewise 540 + 120 + 4 = 664 for the date.
    auto* band = new ShapeRect(QStringLiteral("sfoIntestazione"), theme::DocumentBand, Qt::white, m_container, 8);
    band->setGeometry(24, 72, 946, 62);
    hints()->clearOver(band);
    addHeaderEdit(QStringLiteral("txtTipoDocumento"), band, 12, 30, 300);
    addFieldButton(QStringLiteral("impTipoDocumento"), Picture::Pick, band, 316, 30,
                   QStringLiteral("Seleziona il tipo di documento dall'elenco."));
    addHeaderEdit(QStringLiteral("txtNumero"), band, 370, 30, 140);
    addHeaderEdit(QStringLiteral("txtData"), band, 540, 30, 120);
    addFieldButton(QStringLiteral("impData"), Picture::Calendar, band, 664, 30,
                   QStringLiteral("Seleziona una data dal calendario."));
    addHeaderEdit(QStringLiteral("txtDivisa"), band, 716, 30, 190);
    addFieldButton(QStringLiteral("impDivisa"), Picture::Pick, band, 910, 30,
                   QStringLiteral("Seleziona il tipo di divisa dall'elenco."));
}

void TfrmFattureXML::buildTabs()
{
    const int gap = 3;
    // Six tabs and five gaps take 6 * 155 + 5 * 3 = 945 of the area's 946 pixels. The integer
    // division leaves a margin of 0, so the first tab starts at x = 24, the second at 182 and the
    // last at 814. A wider tab or gap would push the row out over both sides.
    const int total = 6 * kTabSize.width() + 5 * gap;
    int x = kSectionArea.x() + (kSectionArea.width() - total) / 2;
    // Every tab's painter receives the titles of all the tabs, so the list must be complete before
    // the first picture is made.
    QStringList titles;
    for (const InvoiceSectionTab& tab : InvoiceSectionTabs())
        titles.append(QString::fromUtf16(tab.title));
    for (const InvoiceSectionTab& tab : InvoiceSectionTabs()) {
        const QString suffix = SectionSuffix(tab.section);
        const QString title = QString::fromUtf16(tab.title);
        // Both pictures of a tab take this one place, and ShowSection shows exactly one of the
        // two. The row runs from y = 139 to 179, between the band, which ends at 134, and the
        // panels, which start at 182.
        const QRect place(QPoint(x, 139), kTabSize);
        // The red tab marks the open section and does nothing; the blue one opens its section.
        auto* red = new DrawnPicture(QStringLiteral("btnSezioneRed_") + suffix, SectionTabPaint(suffix, title, true, titles),
                                     DrawnPicture::Role::Decoration, m_container);
        red->setGeometry(place);
        auto* blue = new DrawnPicture(QStringLiteral("btnSezioneBlu_") + suffix, SectionTabPaint(suffix, title, false, titles),
                                      DrawnPicture::Role::Clickable, m_container);
        blue->setGeometry(place);
        hints()->add(blue, QString::fromUtf16(tab.hint));
        // Copied because the handler runs long after the loop has ended; it captures the value,
        // not the loop's reference.
        const InvoiceSection section = tab.section;
        OnClick(blue, this, [this, section] { sectionTabClick(section); });
        m_redTabs[sectionIndex(section)] = red;
        m_blueTabs[sectionIndex(section)] = blue;
        x += kTabSize.width() + gap;
    }
}

void TfrmFattureXML::buildPaidBox()
{
    // The box lives on the bar of the status line, not in a section panel, so switching sections
    // does not hide it.
    QWidget* bar = statusLine()->parentWidget();
    auto* paid = new QCheckBox(QStringLiteral("Saldata"), bar);
    paid->setObjectName(QStringLiteral("chkSaldata"));
    paid->setGeometry(830, 5, 110, 24);
    paid->setFont(theme::FlagFont());
    ColourTickBoxCaption(paid, Qt::white);
    hints()->add(paid, QStringLiteral("Spunta questa casella per indicare che la fattura è stata saldata."));
    m_checks.insert(paid->objectName(), paid);
}

void TfrmFattureXML::buildGoodsSection(QWidget* panel)
{
    addGoodsLines(GoodsLineGrid::InvoiceOptions(), panel);
    bindGoodsLines();
}

void TfrmFattureXML::buildHidden()
{
    // These labels are storage, not display: they hold the paths and descriptions of the
    // attachments as texts under fixed names. Numbering starts at 1, and ResetInvoiceForm runs
    // over the same range to empty them.
    auto hidden = [this](const QString& name, const QString& text) {
        auto* label = new QLabel(text, m_container);
        label->setObjectName(name);
        label->hide();
        m_labels.insert(name, label);
    };
    for (int i = 1; i <= kAttachmentCount; ++i)
        hidden(AttachmentPathLabel(i), QString());
    for (int i = 1; i <= kAttachmentCount; ++i)
        hidden(AttachmentDescriptionLabel(i), QString());

    // The control a save gives the focus to, so that the field being edited applies its exit rule.
    auto* focus = new QPushButton(m_container);
    focus->setObjectName(QStringLiteral("btnFocus"));
    focus->setGeometry(0, 0, 1, 1);
    focus->hide();
    // Clicking also rewrites the invoice number in its trimmed form. The button is hidden, so only
    // code can trigger this.
    OnClick(focus, this, [this] {
        LineEdit* number = header(QStringLiteral("txtNumero"));
        number->setText(Trim(number->text()));
    });
}

// --- Life cycle ---------------------------------------------------------------------------------

FormTexts TfrmFattureXML::issuerTexts() const
{
    // The reading half of a pair with applyTexts: the issuer's fields go in under their control
    // names, and the base class obtains the result through settingsTexts.
    FormTexts texts;
    for (const IssuerKey& key : IssuerKeys()) {
        const QString control = QString::fromUtf16(key.control);
        texts.set(control, header(control)->text());
    }
    // Both states are recorded, but applyTexts decides from the company-name one alone, since the
    // other is its opposite.
    texts.setChecked(QStringLiteral("optDenominazioneDitta"), m_issuerCompanyName->isChecked());
    texts.setChecked(QStringLiteral("optCognomeDitta"), m_issuerPersonName->isChecked());
    return texts;
}

// Accepts a set that also holds names of other controls: where header() finds no edit for a name,
// the entry is passed over. That is how the radio button entries get through the loop, to be
// handled after it.
void TfrmFattureXML::applyTexts(const FormTexts& texts)
{
    for (auto it = texts.values().cbegin(); it != texts.values().cend(); ++it) {
        if (LineEdit* edit = header(it.key()))
            edit->setText(it.value());
    }
    // Without this entry the radio buttons stay as they are; present but unchecked, it selects the
    // person's name. The other button is checked instead of unchecking this one, because Qt
    // ignores setChecked(false) on the checked button of an exclusive group.
    if (texts.contains(QStringLiteral("optDenominazioneDitta"))) {
        // One group: checking one unchecks the other.
        if (texts.checked(QStringLiteral("optDenominazioneDitta")))
            m_issuerCompanyName->setChecked(true);
        else
            m_issuerPersonName->setChecked(true);
    }
}

void TfrmFattureXML::showDocumentWindow(bool readable)
{
    // A settings file that could not be read leaves the issuer empty: no default stands in for its
    // tax regime.
    const std::pair<const char*, const char16_t*> defaults[] = {
        {"txtTipoDocumento", DefaultDocumentType},
        {"txtDivisa", DefaultCurrency},
        {"txtRegimeFiscaleDitta", DefaultTaxRegime},
    };
    for (const auto& [control, value] : defaults) {
        LineEdit* edit = header(QString::fromLatin1(control));
        if (!readable && QLatin1String(control) == QLatin1String("txtRegimeFiscaleDitta"))
            continue; // the settings' regime could not be read: none is guessed
        // A default only fills a field that is blank, so a value brought in from the settings
        // stays.
        if (Trim(edit->text()).isEmpty())
            edit->setText(QString::fromUtf16(value));
    }
    FillVatRateLists();
    // Must come after the settings values are in place. It sets document type and currency again
    // regardless of their content, but keeps a tax regime that is already filled in.
    ResetInvoiceForm();
}

const SettingsTable& TfrmFattureXML::settingsTable() const { return IssuerSettings(); }

// The flag is stored because later resets, such as those run through resetDocument, have no other
// way to know that the settings could not be read.
void TfrmFattureXML::showSettingsValues(const FormTexts& values, bool readable)
{
    m_settingsRead = readable; // the reset that follows guesses no regime from a file it could not read
    applyTexts(values);
}

// --- Sections -----------------------------------------------------------------------------------

void TfrmFattureXML::ShowSection(InvoiceSection section)
{
    // Changes visibility only. The timer, the focus, the emptying of the summary and the proposed
    // transmission data belong to sectionTabClick, so a section brought up for a refused field
    // keeps what it shows.
    const int open = sectionIndex(section);
    for (int i = 0; i < 6; ++i)
        m_redTabs[i]->setVisible(i == open);
    for (int i = 0; i < 6; ++i)
        m_blueTabs[i]->setVisible(i != open);
    for (int i = 0; i < 6; ++i)
        m_panels[i]->setVisible(i == open);
}

InvoiceSection TfrmFattureXML::openSection() const
{
    // Tests isHidden, not isVisible: a panel counts as visible in Qt only when its window is on
    // screen too, whereas isHidden reports what ShowSection set even before that. With slot 2
    // unhidden the result is section 3, the goods.
    for (int i = 0; i < 6; ++i)
        if (!m_panels[i]->isHidden())
            return InvoiceSection(i + 1);
    return InvoiceSection::Issuer;
}

void TfrmFattureXML::sectionTabClick(InvoiceSection section)
{
    // The table names the control that gets the focus. In each branch ShowSection comes before
    // setFocus, so that the control's panel is already on show.
    const InvoiceSectionTab& tab = InvoiceSectionTabOf(section);
    QWidget* focus = m_container->findChild<QWidget*>(QString::fromUtf16(tab.focus));
    switch (section) {
    // Each visit refills the rate lists and goes back to the first goods page, whichever page was
    // left open.
    case InvoiceSection::Goods:
        ShowSection(section);
        FillVatRateLists();
        m_goods->showGoodsPage(1);
        focus->setFocus(Qt::OtherFocusReason);
        m_timer->stop();
        return;
    // The figures are emptied before the panel appears, so that a summary worked out before later
    // edits is not taken for the current one; it has to be calculated again. This is the only
    // branch that starts the timer, and the others stop it.
    case InvoiceSection::Summary:
        emptySummary();
        ShowSection(section);
        m_timer->start();
        focus->setFocus(Qt::OtherFocusReason);
        return;
    // The two transmission fields are worked out again from the issuer's tax code and the invoice
    // number at each visit, which overwrites anything typed in them. The XML button is disabled
    // along with them, so the data check has to be run again.
    case InvoiceSection::Xml: {
        ShowSection(section);
        const TransmissionFields fields = ProposeTransmissionFields(header(QStringLiteral("txtCodFiscDitta"))->text(),
                                                                    header(QStringLiteral("txtNumero"))->text());
        header(QStringLiteral("txtCodFiscTra"))->setText(fields.codFiscTra);
        header(QStringLiteral("txtProgressivo"))->setText(fields.progressivo);
        m_createXmlButton->setEnabled(false);
        focus->setFocus(Qt::OtherFocusReason);
        m_timer->stop();
        return;
    }
    case InvoiceSection::Issuer:
    case InvoiceSection::Customer:
    case InvoiceSection::OtherData:
        ShowSection(section);
        m_timer->stop();
        focus->setFocus(Qt::OtherFocusReason);
        return;
    }
}

// Clears the computed figures but not the RepRife edits, which ResetInvoiceForm empties.
// QHash::value returns a null pointer for an unknown name and the result is used directly, so each
// name built here must be one that was registered.
void TfrmFattureXML::emptySummary()
{
    for (const char* total : {"txtTotImponibile", "txtTotImposta", "txtTotDocumento"})
        m_labels.value(QString::fromLatin1(total))->setText(QStringLiteral("---"));
    // These rows carry the LineSuffix form, as in repIva01, while the seven below take the bare
    // number, as in repImponibileN1.
    for (int row = 1; row <= 3; ++row)
        for (const char* column : {"repIva", "repImponibile", "repImposta"})
            m_summaryEdits.value(QString::fromLatin1(column) + LineSuffix(row))->setText(QString());
    for (int row = 1; row <= 7; ++row)
        m_summaryEdits.value(QStringLiteral("repImponibileN%1").arg(row))->setText(QString());
}

void TfrmFattureXML::Timer1Timer() { m_checkIcon->setVisible(m_checkIcon->isHidden()); }

// --- New invoice --------------------------------------------------------------------------------

void TfrmFattureXML::FillVatRateLists() { m_goods->fillVatRateLists(); }

void TfrmFattureXML::ResetInvoiceForm()
{
    // Returns every part but the issuer's own data to a blank invoice; of the issuer's fields only
    // an empty tax regime may be filled in. The summary figures are not touched here:
    // leavingDocument and the opening of the summary section empty them.
    auto set = [this](const QString& control, const QString& text) { header(control)->setText(text); };
    const QString country = QString::fromUtf16(DefaultCountry);

    set(QStringLiteral("txtTipoDocumento"), QString::fromUtf16(DefaultDocumentType));
    set(QStringLiteral("txtDivisa"), QString::fromUtf16(DefaultCurrency));
    set(QStringLiteral("txtPaeseCliente"), country);
    set(QStringLiteral("txtNazioneCliente"), country);
    // No regime is guessed while the settings' own could not be read: the close would store it.
    if (m_settingsRead && Trim(header(QStringLiteral("txtRegimeFiscaleDitta"))->text()).isEmpty())
        set(QStringLiteral("txtRegimeFiscaleDitta"), QString::fromUtf16(DefaultTaxRegime));

    for (ComboEdit* chargeability : m_chargeability)
        chargeability->setText(QString());
    for (int row = 1; row <= 3; ++row)
        m_summaryEdits.value(QStringLiteral("RepRife") + LineSuffix(row))->setText(QString());
    for (int row = 1; row <= 7; ++row)
        m_summaryEdits.value(QStringLiteral("RepRifeN%1").arg(row))->setText(QString());

    ShowSection(InvoiceSection::Issuer);
    // Needed because ShowSection leaves the timer alone: a reset made from the summary section
    // would otherwise keep the icon blinking.
    m_timer->stop();
    m_createXmlButton->setEnabled(false); // another invoice: only its own data check may enable it
    m_checks.value(QStringLiteral("chkSaldata"))->setChecked(false);

    set(QStringLiteral("txtNumero"), QString());
    set(QStringLiteral("txtData"), QString());
    // The country and nation are written again after this loop, so their default stands whichever
    // controls the section's list contains.
    for (const QString& control : HeaderControls(InvoiceSection::Customer))
        set(control, QString());
    set(QStringLiteral("txtPaeseCliente"), country);
    set(QStringLiteral("txtNazioneCliente"), country);
    for (const QString& control : HeaderControls(InvoiceSection::OtherData))
        set(control, QString());

    m_goods->clearLines();

    for (int i = 1; i <= kAttachmentCount; ++i)
        m_labels.value(AttachmentPathLabel(i))->setText(QString());
    for (int i = 1; i <= kAttachmentCount; ++i)
        m_labels.value(AttachmentDescriptionLabel(i))->setText(QString());
    // Dashes mean not calculated yet, as in emptySummary, and so differ from a calculated total of
    // zero.
    m_goods->taxableTotalLabel()->setText(QStringLiteral("---"));
    m_goods->taxTotalLabel()->setText(QStringLiteral("---"));
    m_goods->totalLabel()->setText(QStringLiteral("---"));

    // Check boxes are not exclusive by themselves as radio buttons are, so both boxes of each pair
    // are set: the company name on and the surname off, the PEC on and the recipient code off.
    m_checks.value(QStringLiteral("chkDenominazioneCliente"))->setChecked(true);
    m_checks.value(QStringLiteral("chkCognomeCliente"))->setChecked(false);
    m_checks.value(QStringLiteral("chkPecDest"))->setChecked(true);
    m_checks.value(QStringLiteral("chkCodiceDest"))->setChecked(false);

    forgetStoredRecord();
    // Left to the end, when the issuer section is already open and no further write to the fields
    // follows.
    header(QStringLiteral("txtDenominazioneDitta"))->setFocus(Qt::OtherFocusReason);
}

} // namespace tavorin
