// The card panel of the diary window: its toolbar, the edits of one deadline and the rules of
// its fields.
#include "ui/deadlines/Scadenzario.h"

#include "core/common/DataFolder.h"
#include "core/common/Dates.h"
#include "core/common/Numbers.h"
#include "core/common/RecordFileMessages.h"
#include "ui/common/AppWindows.h"
#include "ui/common/ComboEdit.h"
#include "ui/common/DrawnPicture.h"
#include "ui/common/FocusRules.h"
#include "ui/common/KeyRules.h"
#include "ui/common/LineEdit.h"
#include "ui/common/Pictures.h"
#include "ui/common/Shapes.h"
#include "ui/common/StatusHint.h"
#include "ui/deadlines/Scadenzario_Parts.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/ReportOutput.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace tavorin {

using namespace diary_window;

// --- Card panel -------------------------------------------------------------------------------

void TfrmScadenzario::buildCardPanel()
{
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("panContainer"));
    m_card->resize(kPanelWidth, kPanelHeight);

    auto* info = new ShapeRect(QStringLiteral("shpInfo"), kSlateBlue, QColor(), m_card, 6);
    info->setGeometry(0, 652, kPanelWidth, 40);
    m_status = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), info);
    m_status->setObjectName(QStringLiteral("panInfo"));
    m_status->setGeometry(14, 0, kPanelWidth - 28, 40);
    m_status->setFont(LayoutFont("Tahoma", 16));
    m_status->setStyleSheet(QStringLiteral("color: white;"));
    m_hints = new StatusHint(m_status, this);
    m_hints->clearOver(this);
    m_hints->clearOver(m_card);
    m_hints->clearOver(info);

    buildToolbar();
    buildCard();
    buildFieldRules();
}

void TfrmScadenzario::buildToolbar()
{
    auto* bar = new ShapeRect(QStringLiteral("panControlli"), Qt::white, QColor(0xA9, 0xBE, 0xD3), m_card, 10);
    bar->setGeometry(0, 0, 196, 560);
    m_hints->clearOver(bar);
    struct Command {
        const char* name;
        Picture picture;
        const char* caption;
        const char* hint;
    };
    const Command commands[] = {
        {"cmdNuovo", Picture::New, "Nuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
        {"cmdDuplica", Picture::ImportLine, "Duplica",
         "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
        {"cmdSalva", Picture::Save, "Salva", "Salva la scheda corrente in archivio."},
        {"cmdTrova", Picture::Find, "Trova", "Trova una scheda in archivio."},
        {"cmdImporta", Picture::Logo, "Anteprima", "Visualizza l'anteprima di stampa."},
        {"cmdStampa", Picture::Print, "Stampa", "Stampa la scheda corrente."},
        {"cmdEsporta", Picture::Export, "Esporta archivio",
         "Esporta le schede in archivio in un file di Microsoft Excel."},
        {"cmdDaConfermare", Picture::Calendar, "Da confermare",
         "Visualizza l'elenco degli appuntamenti in attesa di conferma."},
        {"cmdDaEffettuare", Picture::Unpaid, "Da effettuare",
         "Visualizza il riepilogo dei pagamenti da effettuare, sia scaduti che non."},
        {"cmdEffettuate", Picture::Check, "Effettuati", "Visualizza il riepilogo storico dei pagamenti effettuati."},
        {"cmdGuida", Picture::Help, "Guida", "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", Picture::Exit, "Esci", "Esci da questa schermata di lavoro."},
    };
    const QFont font = LayoutFont("Verdana", 13, true);
    int y = 10;
    for (const Command& command : commands) {
        auto* b = new DrawnPicture(QLatin1String(command.name),
                                   CaptionedPicturePaint(command.picture, QString::fromUtf8(command.caption), font),
                                   DrawnPicture::Role::Clickable, bar);
        b->setGeometry(8, y, 180, 42);
        m_hints->add(b, QString::fromUtf8(command.hint));
        y += 45;
    }

    auto* arrows = new ShapeRect(QStringLiteral("shpFrecce"), Qt::white, QColor(0xA9, 0xBE, 0xD3), m_card, 10);
    arrows->setGeometry(0, 572, 196, 66);
    m_hints->clearOver(arrows);
    const struct {
        const char* name;
        Picture picture;
        int x;
        const char* hint;
    } arrowButtons[] = {
        {"cmdPrimo", Picture::First, 4, "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", Picture::Previous, 40, "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", Picture::Next, 122, "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", Picture::Last, 158, "Visualizza l'ultima scheda in archivio."},
    };
    for (const auto& arrow : arrowButtons) {
        auto* b = new DrawnPicture(QLatin1String(arrow.name), PicturePaint(arrow.picture, 3),
                                   DrawnPicture::Role::Clickable, arrows);
        b->setGeometry(arrow.x, 16, 34, 34);
        m_hints->add(b, QString::fromUtf8(arrow.hint));
    }
    m_position = new QLabel(arrows);
    m_position->setObjectName(QStringLiteral("lblPosizione"));
    m_position->setGeometry(76, 16, 44, 34);
    m_position->setAlignment(Qt::AlignCenter);
    m_position->setFont(LayoutFont("Verdana", 14, true));
    m_position->setStyleSheet(QStringLiteral("color: #1F3B5A;"));
    m_hints->clearOver(m_position);

    const auto bind = [this](const char* name, const std::function<void()>& handler) {
        connect(button(QLatin1String(name)), &QAbstractButton::clicked, this, [handler] { guarded(handler); });
    };
    bind("cmdNuovo", [this] { cmdNuovoClick(); });
    bind("cmdDuplica", [this] { cmdDuplicaClick(); });
    bind("cmdSalva", [this] { cmdSalvaClick(); });
    bind("cmdTrova", [this] { openTool(Tool::Search); });
    bind("cmdImporta", [this] { cmdStampaClick(true); });
    bind("cmdStampa", [this] { cmdStampaClick(false); });
    bind("cmdEsporta", [this] { openTool(Tool::Export); });
    bind("cmdDaConfermare", [this] { openTool(Tool::ToConfirm); });
    bind("cmdDaEffettuare", [this] { openTool(Tool::PaymentsToMake); });
    bind("cmdEffettuate", [this] { openTool(Tool::PaymentsMade); });
    bind("cmdGuida", [this] { imgGuidaClick(); });
    bind("cmdPrimo", [this] { browse(BrowseButton::First); });
    bind("cmdIndietro", [this] { browse(BrowseButton::Previous); });
    bind("cmdAvanti", [this] { browse(BrowseButton::Next); });
    bind("cmdUltimo", [this] { browse(BrowseButton::Last); });
    connect(button(QStringLiteral("cmdEsci")), &QAbstractButton::clicked, this, [this] { close(); });
}

LineEdit* TfrmScadenzario::addEdit(const QString& name, const QString& text, QWidget* parent, int x, int y,
                                   int width, int maxLength)
{
    if (!text.isEmpty())
        addLabel(parent, QStringLiteral("lbl") + name.mid(3), text, QRect(x, y, width, 20), LayoutFont("Verdana", 13));
    auto* edit = new LineEdit(name, parent);
    edit->setGeometry(x, y + 21, width, 28);
    edit->setFont(LayoutFont("Verdana", 16, true));
    edit->setMaximumLength(maxLength);
    m_edits.insert(name, edit);
    return edit;
}

ComboEdit* TfrmScadenzario::addCombo(const QString& name, const QString& text, const QStringList& items,
                                     QWidget* parent, int x, int y, int width)
{
    addLabel(parent, QStringLiteral("lbl") + name.mid(3), text, QRect(x, y, width, 20), LayoutFont("Verdana", 13));
    auto* combo = new ComboEdit(name, parent);
    combo->setGeometry(x, y + 21, width, 30);
    combo->setFont(LayoutFont("Verdana", 16, true));
    combo->addItems(items);
    combo->setSelectedIndex(-1);
    combo->setText(QString());
    combo->setMaxVisibleItems(12);
    m_combos.insert(name, combo);
    return combo;
}

void TfrmScadenzario::buildCard()
{
    auto* sheet = new ShapeRect(QStringLiteral("shpContainer"), Qt::white, QColor(0xA9, 0xBE, 0xD3), m_card, 10);
    sheet->setGeometry(208, 0, 787, 638);
    m_hints->clearOver(sheet);

    // Date and time of the deadline.
    auto* top = new ShapeRect(QStringLiteral("shpSezione01"), QColor(0xEE, 0xF3, 0xF8), Qt::white, sheet, 8);
    top->setGeometry(10, 10, 767, 104);
    m_hints->clearOver(top);
    auto* date = new QGroupBox(QStringLiteral(" Data scadenza: "), top);
    date->setObjectName(QStringLiteral("grpData"));
    date->setGeometry(64, 6, 370, 92);
    date->setFont(LayoutFont("Verdana", 13, true));
    m_hints->clearOver(date);
    auto* dateIcon = new DrawnPicture(QStringLiteral("icoData"), PicturePaint(Picture::Calendar),
                                      DrawnPicture::Role::Decoration, top);
    dateIcon->setGeometry(10, 28, 46, 46);
    addCombo(QStringLiteral("txtGiorno"), QStringLiteral("Giorno:"), numberedItems(32).mid(1), date, 12, 28, 72);
    addCombo(QStringLiteral("txtMese"), QStringLiteral("Mese:"), MonthNames(), date, 96, 28, 150);
    m_yearLabel = addLabel(date, QStringLiteral("lblAnno"), QStringLiteral("ANNO"), QRect(256, 30, 104, 52),
                           LayoutFont("Verdana", 30, true), kBlue, Qt::AlignCenter);
    m_labels.insert(QStringLiteral("lblAnno"), m_yearLabel);

    auto* time = new QGroupBox(QStringLiteral(" Ora appuntamento: "), top);
    time->setObjectName(QStringLiteral("grpOra"));
    time->setGeometry(508, 6, 200, 92);
    time->setFont(LayoutFont("Verdana", 13, true));
    m_hints->clearOver(time);
    auto* timeIcon = new DrawnPicture(QStringLiteral("icoOra"), PicturePaint(Picture::Unpaid),
                                      DrawnPicture::Role::Decoration, top);
    timeIcon->setGeometry(454, 28, 46, 46);
    addCombo(QStringLiteral("txtOreApp"), QStringLiteral("Ore:"), numberedItems(24), time, 14, 28, 80);
    addCombo(QStringLiteral("txtMinutiApp"), QStringLiteral("Minuti:"), numberedItems(60), time, 106, 28, 80);
    auto* decoration = new DrawnPicture(QStringLiteral("imgDecoro"), artwork::PaintMark,
                                        DrawnPicture::Role::Decoration, top);
    decoration->setGeometry(712, 30, 46, 46);

    for (const char* hidden : {"lblData", "lblOra"}) {
        auto* label = new QLabel(sheet);
        label->setObjectName(QLatin1String(hidden));
        label->hide();
        m_labels.insert(label->objectName(), label);
    }

    // The days of warning.
    auto* warning = new ShapeRect(QStringLiteral("shpSezione03"), QColor(0xEE, 0xF3, 0xF8), Qt::white, sheet, 8);
    warning->setGeometry(10, 122, 767, 44);
    m_hints->clearOver(warning);
    const QFont captionFont = LayoutFont("Verdana", 14, true);
    addLabel(warning, QStringLiteral("lblAvvisa"), QStringLiteral("Avvisa n."), QRect(14, 8, 90, 28), captionFont);
    auto* days = new LineEdit(QStringLiteral("txtAvviso"), warning);
    days->setGeometry(108, 8, 64, 28);
    days->setFont(LayoutFont("Verdana", 16, true));
    days->setAlignment(Qt::AlignCenter);
    days->setMaximumLength(3);
    m_edits.insert(days->objectName(), days);
    addLabel(warning, QStringLiteral("lblGiorniPrima"), QStringLiteral("giorni prima della scadenza."),
             QRect(184, 8, 320, 28), captionFont);

    // The contact, the appointment and the payment, two fields a row.
    auto* fields = new ShapeRect(QStringLiteral("shpSezione04"), QColor(0xEE, 0xF3, 0xF8), Qt::white, sheet, 8);
    fields->setGeometry(10, 174, 767, 454);
    m_hints->clearOver(fields);
    constexpr int leftX = 14, rightX = 392, fieldWidth = 330, pitch = 50;
    addEdit(QStringLiteral("txtPagatore"), QStringLiteral("Cognome e nome contatto:"), fields, leftX, 4, fieldWidth, 50);
    addEdit(QStringLiteral("txtCodFisc"), QStringLiteral("Codice fiscale:"), fields, rightX, 4, fieldWidth, 16);
    addEdit(QStringLiteral("txtNumTessera"), QStringLiteral("Comune di residenza:"), fields, leftX, 4 + pitch,
            fieldWidth, 50);
    addEdit(QStringLiteral("txtCarica"), QStringLiteral("Questioni in sospeso:"), fields, rightX, 4 + pitch,
            fieldWidth + 34, 50);
    addEdit(QStringLiteral("txtTelCel"), QStringLiteral("Tel. cellulare:"), fields, leftX, 4 + 2 * pitch, fieldWidth, 30);
    addEdit(QStringLiteral("txtRecapito"), QStringLiteral("Tel. preferenziale:"), fields, rightX, 4 + 2 * pitch,
            fieldWidth + 34, 50);
    addEdit(QStringLiteral("txtAnticipi"), QStringLiteral("Operatore telefonico:"), fields, leftX, 4 + 3 * pitch,
            fieldWidth + 34, 120);
    addEdit(QStringLiteral("txtComplessivo"), QStringLiteral("Luogo appuntamento:"), fields, rightX, 4 + 3 * pitch,
            fieldWidth + 34, 50);
    addEdit(QStringLiteral("txtRateazione"), QStringLiteral("Durata prevista:"), fields, leftX, 4 + 4 * pitch,
            fieldWidth + 34, 120);
    addEdit(QStringLiteral("txtBeneficiario"), QStringLiteral("Agente incaricato:"), fields, rightX, 4 + 4 * pitch,
            fieldWidth + 34, 50);
    addEdit(QStringLiteral("txtDettagli"), QStringLiteral("Causale scadenza:"), fields, leftX, 4 + 5 * pitch, 742, 250);
    addEdit(QStringLiteral("txtOfficina"), QStringLiteral("Modalità di pagamento:"), fields, leftX, 4 + 6 * pitch,
            fieldWidth + 34, 150);
    LineEdit* cost = addEdit(QStringLiteral("txtCosto"), QStringLiteral("Importo in euro:"), fields, rightX,
                             4 + 6 * pitch, 170, 15);
    cost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cost->setText(QStringLiteral("0,00"));
    addEdit(QStringLiteral("txtContatto"), QStringLiteral("Estremi ricevuta:"), fields, leftX, 4 + 7 * pitch,
            fieldWidth + 34, 50);
    addEdit(QStringLiteral("txtNote"), QStringLiteral("Note:"), fields, leftX, 1 + 8 * pitch, 742, 250);

    // The two flags, on their own ground beside the receipt.
    auto* flagsGround = new ShapeRect(QStringLiteral("bkgEffettuata"), Qt::white, QColor(0xA9, 0xBE, 0xD3), fields, 6);
    flagsGround->setGeometry(rightX, 4 + 7 * pitch, 364, 48);
    m_hints->clearOver(flagsGround);
    const struct {
        const char* name;
        const char* text;
        int y;
        const char* hint;
    } flags[] = {
        {"chkDaConfermare", "Appuntamento da confermare", 2,
         "Spunta questa casella per annotare che l'appuntamento è in attesa di conferma."},
        {"chkEffettuata", "Pagamento effettuato", 24,
         "Spunta questa casella per annotare che il pagamento è stata effettuato."},
    };
    for (const auto& flag : flags) {
        auto* check = new QCheckBox(QString::fromUtf8(flag.text), flagsGround);
        check->setObjectName(QLatin1String(flag.name));
        check->setGeometry(10, flag.y, 340, 22);
        check->setFont(LayoutFont("Verdana", 13, true));
        m_hints->add(check, QString::fromUtf8(flag.hint));
        m_checks.insert(check->objectName(), check);
    }

    // The picker of the contact and the check of the tax code, beside their fields.
    const struct {
        const char* name;
        Picture picture;
        const char* field;
        const char* hint;
    } small[] = {
        {"impPag", Picture::Pick, "txtPagatore", "Importa i dati dall'archivio dei clienti."},
        {"btnCodFisc", Picture::Check, "txtCodFisc", "Controlla il codice fiscale."},
    };
    for (const auto& s : small) {
        const QRect field = m_edits.value(QLatin1String(s.field))->geometry();
        auto* b = new DrawnPicture(QLatin1String(s.name), PicturePaint(s.picture, 2), DrawnPicture::Role::Clickable,
                                   fields);
        b->setGeometry(field.right() + 4, field.top(), 30, 28);
        m_hints->add(b, QString::fromUtf8(s.hint));
    }
    connect(button(QStringLiteral("impPag")), &QAbstractButton::clicked, this,
            [this] { guarded([this] { impPagClick(); }); });
    connect(button(QStringLiteral("btnCodFisc")), &QAbstractButton::clicked, this,
            [this] { guarded([this] { btnCodFiscClick(); }); });
}

void TfrmScadenzario::buildFieldRules()
{
    // The order in which Return and Tab walk the card.
    const char* chain[] = {"txtGiorno",       "txtMese",      "txtOreApp",   "txtMinutiApp", "txtAvviso",
                           "txtPagatore",     "txtCodFisc",   "txtNumTessera", "txtCarica",  "txtTelCel",
                           "txtRecapito",     "txtAnticipi",  "txtComplessivo", "txtRateazione",
                           "txtBeneficiario", "txtDettagli",  "txtOfficina", "txtCosto",     "txtContatto",
                           "txtNote"};
    QList<QWidget*> fields;
    for (const char* name : chain) {
        const QString n = QLatin1String(name);
        fields.append(m_combos.contains(n) ? static_cast<QWidget*>(m_combos.value(n)) : m_edits.value(n));
    }
    for (QWidget* field : fields)
        FocusFrameToggle(field);
    QList<QWidget*> round = fields;
    round.append(fields.first());
    EnterMovesFocusChain(round);

    for (ComboEdit* combo : m_combos) {
        ListOnlyCombo(combo);
        m_exitRules.insert(combo, [combo] { KeepOnlyListedText(combo); });
    }
    UseDigitKeyFilter(m_edits.value(QStringLiteral("txtAvviso")));
    LineEdit* cost = m_edits.value(QStringLiteral("txtCosto"));
    UseAmountKeyFilter(cost);
    const auto costExit = [cost] { cost->setText(AmountFieldExit(cost->text(), 4, QStringLiteral("0,00"))); };
    OnFieldExit(cost, costExit);
    m_exitRules.insert(cost, costExit);
    UpperCaseTyping(m_edits.value(QStringLiteral("txtCodFisc")));

    QWidget* previous = nullptr;
    for (QWidget* field : fields) {
        if (field == m_edits.value(QStringLiteral("txtNote")))
            continue;
        if (previous)
            setTabOrder(previous, field);
        previous = field;
    }
    setTabOrder(previous, m_checks.value(QStringLiteral("chkDaConfermare")));
    setTabOrder(m_checks.value(QStringLiteral("chkDaConfermare")), m_edits.value(QStringLiteral("txtNote")));
    setTabOrder(m_edits.value(QStringLiteral("txtNote")), m_checks.value(QStringLiteral("chkEffettuata")));
}

QAbstractButton* TfrmScadenzario::button(const QString& name) const
{
    return findChild<QAbstractButton*>(name);
}

} // namespace tavorin
