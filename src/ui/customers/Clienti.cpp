#include "ui/customers/Clienti.h"

#include "core/app/CallerTags.h"
#include "core/app/Manual.h"
#include "core/common/ProvinceCodes.h"
#include "core/common/Text.h"
#include "core/customers/CustomerRecord.h"
#include "ui/common/AppWindows.h"
#include "ui/common/ComboEdit.h"
#include "ui/common/DrawnPicture.h"
#include "ui/common/FocusRules.h"
#include "ui/common/FormControls.h"
#include "ui/common/Guida.h"
#include "ui/common/KeyRules.h"
#include "ui/common/LineEdit.h"
#include "ui/common/Pictures.h"
#include "ui/common/Shapes.h"
#include "ui/common/StatusHint.h"
#include "ui/common/Windows.h"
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

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>

namespace tavorin {

namespace {

const QColor kTop(0x3A, 0x6F, 0xB0);
const QColor kWorkArea(0xD2, 0xDE, 0xEA);
const QColor kBand(0xE6, 0xE8, 0xEB);
const QColor kBandBorder(0xB4, 0xBB, 0xC4);
const QColor kCaption(0x1F, 0x3B, 0x5A);
const QColor kStatusBlue(0x30, 0x30, 0xDD);

constexpr int kContainerWidth = 995;
constexpr int kContainerHeight = 692;
constexpr int kBandLeft = 10;
constexpr int kBandWidth = 778;
constexpr int kFieldsLeft = 70; // inside a band, right of its picture
constexpr int kRowPitch = 52;
constexpr int kFieldHeight = 26;
constexpr int kColumnLeft = 796;
constexpr int kColumnWidth = 188;

// Where a field stands: its band (0..4), its row in the band, its left edge from the start of the
// band's fields and its width.
struct Place {
    const char* control;
    int band;
    int row;
    int x;
    int width;
};
constexpr Place kPlaces[] = {
    {"txtCognome", 0, 0, 0, 230},      {"txtNome", 0, 0, 240, 230},      {"txtDitta", 0, 0, 480, 216},
    {"txtSesso", 0, 1, 0, 56},         {"txtRecapito", 0, 1, 66, 190},   {"txtIndirizzoRes", 0, 1, 266, 350},
    {"txtProvRes", 0, 1, 626, 70},     {"txtComuneRes", 0, 2, 0, 210},   {"txtCapRes", 0, 2, 220, 80},
    {"txtDataNasc", 0, 2, 310, 130},   {"txtComuneNasc", 0, 2, 450, 166}, {"txtProvNasc", 0, 2, 626, 70},
    {"txtTelCasa", 1, 0, 0, 225},      {"txtTelUff", 1, 0, 235, 225},    {"txtTelCel", 1, 0, 470, 226},
    {"txtPec", 1, 1, 0, 330},          {"txtEmail", 1, 1, 340, 322},     {"txtCodFisc", 2, 0, 0, 212},
    {"txtCarta", 2, 0, 250, 240},      {"txtScadeCarta", 2, 0, 530, 166}, {"txtPartitaIva", 2, 1, 0, 210},
    {"txtIban", 2, 1, 250, 330},       {"txtTipoPat", 3, 0, 0, 200},     {"txtNumPat", 3, 0, 210, 240},
    {"txtEnteRil", 3, 0, 460, 236},    {"txtDataRil", 3, 1, 0, 130},     {"txtDataSca", 3, 1, 140, 130},
    {"txtConducente", 3, 1, 280, 416}, {"txtQuestioni", 4, 0, 0, 480},   {"txtNote", 4, 1, 0, 376},
    {"txtCodiceDest", 4, 1, 386, 310},
};
constexpr int kBandRows[5] = {3, 2, 2, 2, 2};
const Picture kBandPictures[5] = {Picture::Info, Picture::Phone, Picture::Check, Picture::New, Picture::Calendar};

// The small picture buttons right of a field.
struct FieldButton {
    const char* name;
    const char* field;
    const char16_t* hint;
};
constexpr FieldButton kFieldButtons[] = {
    {"btnEmail", "txtEmail", u"Invia una e-mail all'indirizzo indicato."},
    {"btnCodFisc", "txtCodFisc", u"Controlla il codice fiscale."},
    {"btnCarta", "txtCarta", u"Controlla il numero di carta di credito."},
    {"btnPartitaIva", "txtPartitaIva", u"Controlla il numero di partita IVA."},
    {"btnIban", "txtIban", u"Controlla l'IBAN."},
};

struct Tool {
    const char* name;
    const char16_t* caption;
    Picture picture;
    const char16_t* hint;
};
constexpr Tool kTools[] = {
    {"cmdNuovo", u"Nuovo", Picture::New, u"Prepara la schermata per la registrazione di una nuova scheda."},
    {"cmdDuplica", u"Duplica", Picture::Duplicate,
     u"Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
    {"cmdFile", u"Allega file", Picture::Attach, u"Allega file alla scheda corrente."},
    {"cmdSalva", u"Salva", Picture::Save, u"Salva la scheda corrente in archivio."},
    {"cmdTrova", u"Trova", Picture::Find, u"Trova una scheda in archivio."},
    {"cmdAnteprima", u"Anteprima", Picture::Preview, u"Visualizza l'anteprima di stampa."},
    {"cmdStampa", u"Stampa", Picture::Print, u"Stampa la scheda corrente."},
    {"cmdPDF", u"Crea PDF", Picture::Pdf, u"Esporta la scheda in formato PDF."},
    {"cmdRicontatta", u"Da ricontattare", Picture::Phone, u"Visualizza l'elenco dei Clienti da ricontattare."},
    {"cmdEsporta", u"Esporta archivio", Picture::Export, u"Esporta le schede in archivio in un file di Microsoft Excel."},
    {"cmdGuida", u"Guida", Picture::Help, u"Visualizza la pagina della guida sensibile al contesto."},
    {"cmdEsci", u"Esci", Picture::Exit, u"Esci da questa schermata di lavoro."},
};

constexpr Tool kArrows[] = {
    {"cmdPrimo", nullptr, Picture::First, u"Visualizza la prima scheda in archivio."},
    {"cmdIndietro", nullptr, Picture::Previous, u"Visualizza la scheda precedente in archivio."},
    {"cmdAvanti", nullptr, Picture::Next, u"Visualizza la scheda successiva in archivio."},
    {"cmdUltimo", nullptr, Picture::Last, u"Visualizza l'ultima scheda in archivio."},
};

const QString kAttachmentTag = QStringLiteral("clienti");

int bandTop(int band)
{
    int top = 10;
    for (int i = 0; i < band; ++i)
        top += kBandRows[i] * kRowPitch + 8 + 6;
    return top;
}

// A toolbar button of the right column: a raised face with its picture and its label.
artwork::Paint toolPaint(const artwork::Paint& icon, const QString& caption)
{
    return [icon, caption](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient face(r.topLeft(), r.bottomLeft());
        face.setColorAt(0, Qt::white);
        face.setColorAt(1, QColor(0xDC, 0xE7, 0xF3));
        p.setPen(QPen(QColor(0x8F, 0xA8, 0xC4), 1));
        p.setBrush(face);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        icon(p, QRectF(r.left() + 6, r.top() + 3, r.height() - 6, r.height() - 6));
        p.setFont(LayoutFont("Verdana", 12, true));
        p.setPen(QColor(0x1F, 0x3B, 0x5A));
        p.drawText(r.adjusted(r.height() + 2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
        p.restore();
    };
}

// The sex field upper-cases a..z of its text at every key release, without trimming it.
class UpperCaseOnRelease : public QObject {
public:
    explicit UpperCaseOnRelease(LineEdit* edit)
        : QObject(edit)
        , m_edit(edit)
    {
        edit->installEventFilter(this);
    }

protected:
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
    : AreaWindow(QStringLiteral("frmClienti"), QStringLiteral(" Tavorin - Anagrafica Clienti"),
                 QSize(kContainerWidth, kContainerHeight), kTop, parent)
{
    m_container = container();
    QWidget* workArea = addWorkArea(kWorkArea);

    // The status line first: every hint writes into it.
    auto* statusBox = new ShapeRect(QStringLiteral("sfoInfo"), kStatusBlue, QColor(), m_container, 6);
    statusBox->setGeometry(kBandLeft, 652, kBandWidth, 30);
    m_status = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), statusBox);
    m_status->setObjectName(QStringLiteral("panInfo"));
    m_status->setGeometry(12, 0, kBandWidth - 24, 30);
    m_status->setFont(LayoutFont("Tahoma", 12));
    m_status->setStyleSheet(QStringLiteral("color: white;"));
    m_hints = new StatusHint(m_status, this);

    buildBands();
    buildToolbar();
    buildBrowseBar();
    buildHidden();
    bindInputRules();
    bindCommands();
    bindArchiveCommands();
    bindPrintCommands();

    for (QWidget* background : {static_cast<QWidget*>(this), m_container, workArea,
                                static_cast<QWidget*>(statusBox)})
        m_hints->clearOver(background);
}

TfrmClienti::~TfrmClienti() = default;

LineEdit* TfrmClienti::edit(const QString& control) const { return qobject_cast<LineEdit*>(field(control)); }

ComboEdit* TfrmClienti::province(const QString& control) const { return qobject_cast<ComboEdit*>(field(control)); }

QString TfrmClienti::fieldText(const QString& control) const { return Trim(TextOf(field(control)).value_or(QString())); }

// --- Layout -------------------------------------------------------------------------------------

void TfrmClienti::buildBands()
{
    std::array<QWidget*, 5> bands{};
    for (int b = 0; b < 5; ++b) {
        const int height = kBandRows[b] * kRowPitch + 8;
        auto* band = new ShapeRect(QStringLiteral("sfoSezione0%1").arg(b + 1), kBand, kBandBorder, m_container, 8);
        band->setGeometry(kBandLeft, bandTop(b), kBandWidth, height);
        auto* pictureGround = new ShapeRect(QStringLiteral("sfoImmagine0%1").arg(b + 1), QColor(0xC9, 0xD6, 0xE4),
                                            kBandBorder, band, 8);
        pictureGround->setGeometry(0, 0, 60, height);
        auto* picture = new DrawnPicture(QStringLiteral("imgSezione0%1").arg(b + 1), PicturePaint(kBandPictures[b], 4),
                                         DrawnPicture::Role::Decoration, pictureGround);
        picture->setGeometry(8, (height - 44) / 2, 44, 44);
        m_hints->clearOver(band);
        m_hints->clearOver(pictureGround);
        bands[size_t(b)] = band;
    }

    // Created in the Enter order, so that Tab follows it too.
    const std::vector<QString> provinces = {QStringLiteral("txtProvRes"), QStringLiteral("txtProvNasc")};
    for (const CustomerField& f : CustomerFields()) {
        const QString control = QString::fromUtf16(f.control);
        const Place* place = nullptr;
        for (const Place& p : kPlaces)
            if (control == QLatin1String(p.control))
                place = &p;
        Q_ASSERT(place);
        QWidget* band = bands[size_t(place->band)];
        const int x = kFieldsLeft + place->x;
        const int y = 24 + place->row * kRowPitch;

        auto* caption = new QLabel(QString::fromUtf16(f.caption), band);
        caption->setObjectName(QStringLiteral("tit") + control.mid(3));
        caption->setFont(LayoutFont("Verdana", 11, true));
        caption->setStyleSheet(QStringLiteral("color: %1;").arg(kCaption.name()));
        caption->adjustSize();
        caption->setGeometry(x, y - 19, std::max(place->width, caption->width()), 17);

        QWidget* widget = nullptr;
        if (IsProvinceField(control)) {
            auto* combo = new ComboEdit(control, band);
            combo->addItems(ProvinceCodes());
            combo->setSelectedIndex(-1);
            combo->setMaxVisibleItems(12);
            combo->edit()->setMaximumLength(f.width);
            widget = combo;
        } else {
            auto* edit = new LineEdit(control, band);
            edit->setMaximumLength(f.width);
            if (control == QLatin1String("txtSesso") || control == QLatin1String("txtDataNasc"))
                edit->setAlignment(Qt::AlignCenter);
            widget = edit;
        }
        widget->setFont(LayoutFont("Verdana", 14, true));
        widget->setGeometry(x, y, place->width, kFieldHeight);
        FocusFrameToggle(widget);
        m_fields.insert(control, widget);

        if (control == QLatin1String("txtQuestioni")) {
            m_recontact = new QCheckBox(QStringLiteral("Da ricontattare"), band);
            m_recontact->setObjectName(QString::fromUtf16(CustomerRecontactFlag));
            m_recontact->setFont(LayoutFont("Verdana", 13, true));
            m_recontact->setStyleSheet(QStringLiteral("QCheckBox { color: #8B1A1A; }"));
            m_recontact->setGeometry(x + place->width + 16, y, 200, kFieldHeight);
            m_hints->add(m_recontact,
                         QStringLiteral("Annota che il cliente è da ricontattare per questioni in sospeso."));
        }
    }

    for (const FieldButton& b : kFieldButtons) {
        QWidget* beside = field(QLatin1String(b.field));
        const bool email = QLatin1String(b.name) == QLatin1String("btnEmail");
        auto* button = new DrawnPicture(QLatin1String(b.name),
                                        email ? artwork::Paint(artwork::PaintEnvelope) : PicturePaint(Picture::Check, 1),
                                        DrawnPicture::Role::Clickable, beside->parentWidget());
        button->setGeometry(beside->geometry().right() + 5, beside->y(), kFieldHeight, kFieldHeight);
        m_hints->add(button, QString::fromUtf16(b.hint));
    }
}

void TfrmClienti::buildToolbar()
{
    auto* column = new ShapeRect(QStringLiteral("sfoComandi"), Qt::white, kBandBorder, m_container, 8);
    column->setGeometry(kColumnLeft, 10, kColumnWidth, 470);
    m_hints->clearOver(column);
    int y = 10;
    for (const Tool& tool : kTools) {
        const QString caption = QString::fromUtf16(tool.caption);
        auto* button = new DrawnPicture(QLatin1String(tool.name), toolPaint(PicturePaint(tool.picture), caption),
                                        DrawnPicture::Role::Clickable, column);
        button->setGeometry((kColumnWidth - 148) / 2, y, 148, 32);
        button->setToolTip(QString());
        m_hints->add(button, QString::fromUtf16(tool.hint));
        y += 38;
    }
    auto* decoration = new DrawnPicture(QStringLiteral("imgDecorazione"),
                                        [](QPainter& p, const QRectF& r) {
                                            artwork::PaintIllustration(p, r, artwork::Area::Clienti);
                                        },
                                        DrawnPicture::Role::Decoration, m_container);
    decoration->setGeometry(kColumnLeft, 490, kColumnWidth, 107);
    m_hints->clearOver(decoration);
}

void TfrmClienti::buildBrowseBar()
{
    auto* bar = new ShapeRect(QStringLiteral("sfoNavigatore"), Qt::white, kBandBorder, m_container, 8);
    bar->setGeometry(kColumnLeft, 607, kColumnWidth, 75);
    m_hints->clearOver(bar);
    int x = 5;
    for (int i = 0; i < 4; ++i) {
        const Tool& arrow = kArrows[i];
        if (i == 2) {
            m_position = new QLabel(bar);
            m_position->setObjectName(QStringLiteral("lblPosizione"));
            m_position->setGeometry(x, 22, 82, 30);
            m_position->setAlignment(Qt::AlignCenter);
            m_position->setFont(LayoutFont("Verdana", 16, true));
            m_position->setStyleSheet(QStringLiteral("color: #1F3B5A;"));
            m_hints->clearOver(m_position);
            x += 82;
        }
        auto* button = new DrawnPicture(QLatin1String(arrow.name), PicturePaint(arrow.picture, 2),
                                        DrawnPicture::Role::Clickable, bar);
        button->setGeometry(x, 22, 24, 30);
        m_hints->add(button, QString::fromUtf16(arrow.hint));
        x += 24;
    }
}

void TfrmClienti::buildHidden()
{
    const auto hidden = [this](const QString& name, const QString& text) {
        auto* label = new QLabel(text, m_container);
        label->setObjectName(name);
        label->hide();
        m_labels.insert(name, label);
    };
    for (int i = 1; i <= kAttachmentCount; ++i)
        hidden(AttachmentPathLabel(i), QStringLiteral("File0%1").arg(i));
    for (int i = 1; i <= kAttachmentCount; ++i)
        hidden(AttachmentDescriptionLabel(i), QStringLiteral("Desc0%1").arg(i));
}

// --- Input rules --------------------------------------------------------------------------------

void TfrmClienti::bindInputRules()
{
    QList<QWidget*> chain;
    for (const CustomerField& f : CustomerFields()) {
        QWidget* widget = field(QString::fromUtf16(f.control));
        chain.append(widget);
        QLineEdit* text = qobject_cast<LineEdit*>(widget);
        auto* combo = qobject_cast<ComboEdit*>(widget);
        if (combo) {
            text = combo->edit();
            SelectNoneOnFocus(combo);
        }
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
            new UpperCaseOnRelease(static_cast<LineEdit*>(text));
            break;
        }
        switch (f.exit) {
        case CustomerExit::None:
            break;
        case CustomerExit::Trim:
            OnFieldExit(widget, [text] { guarded([text] { text->setText(Trim(text->text())); }); });
            break;
        case CustomerExit::TrimUpperCase:
            OnFieldExit(widget, [text] { guarded([text] { text->setText(UpperCaseAscii(Trim(text->text()))); }); });
            break;
        }
    }
    chain.append(chain.front()); // from the recipient code back to the surname
    EnterMovesFocusChain(chain);

    // Tab follows the Enter order, with the flag between the pending questions and the notes.
    QList<QWidget*> tabs = chain.mid(0, chain.size() - 1);
    tabs.insert(tabs.indexOf(field(QStringLiteral("txtNote"))), m_recontact);
    for (qsizetype i = 0; i + 1 < tabs.size(); ++i)
        setTabOrder(tabs[i], tabs[i + 1]);
}

// --- Commands that open other windows -----------------------------------------------------------

void TfrmClienti::bindCommands()
{
    const auto onClick = [this](const char* name, std::function<void()> work) {
        auto* button = m_container->findChild<QAbstractButton*>(QLatin1String(name));
        Q_ASSERT(button);
        connect(button, &QAbstractButton::clicked, this, [work = std::move(work)] { guarded(work); });
    };
    onClick("cmdEsci", [this] { close(); });
    onClick("btnCodFisc", [this] { ShowTaxCodeCheck(this, fieldText(QStringLiteral("txtCodFisc"))); });
    onClick("btnPartitaIva", [this] { ShowPartitaIvaCheck(this, fieldText(QStringLiteral("txtPartitaIva"))); });
    onClick("btnIban", [this] { ShowIbanCheck(this, fieldText(QStringLiteral("txtIban"))); });
    onClick("btnCarta", [this] { ShowCardCheck(this, fieldText(QStringLiteral("txtCarta"))); });
    onClick("btnEmail", [this] {
        platform::shell().open(QStringLiteral("\"mailto:") + fieldText(QStringLiteral("txtEmail")) + QLatin1Char('"'));
    });
    onClick("cmdFile", [this] { ShowAttachmentDialog(this, kAttachmentTag); });
    onClick("cmdTrova", [this] { ShowCustomerSearch(this, QStringLiteral("clienti")); });
    onClick("cmdRicontatta", [this] {
        TfrmRicontatta list(this);
        list.exec();
    });
    onClick("cmdEsporta", [this] {
        TfrmExpClienti exportWindow(this);
        exportWindow.exec();
    });
    onClick("cmdGuida", [this] {
        OpenHelpWindow(this, QStringLiteral("Applicazione Anagrafica Clienti."), HelpText(ManualParagraphs(2, 11)));
    });
}

// --- Card routines ------------------------------------------------------------------------------

void TfrmClienti::ClearCustomerCard()
{
    for (const CustomerField& f : CustomerFields()) {
        const QString control = QString::fromUtf16(f.control);
        if (ComboEdit* combo = province(control))
            combo->setText(QString());
        else
            edit(control)->setText(QString());
    }
    m_recontact->setChecked(false);
    for (QLabel* label : std::as_const(m_labels))
        label->setText(QString());
    m_position->setText(QString());
    TakeFocus(field(QStringLiteral("txtCognome")));
}

void TfrmClienti::LoadCustomerCard(const CustomerRecord& record)
{
    // Every write is known to find its control: the card holds every field of the record.
    FormControls(this).write(CustomerFormWrites(record));
}

CustomerRecord TfrmClienti::StoreCustomerCard() const
{
    return CustomerRecordFromForm(FormControls(const_cast<TfrmClienti*>(this)).read(CustomerRecord::Controls()));
}

// --- Frame --------------------------------------------------------------------------------------

void TfrmClienti::FormClose()
{
    ShowNavigationWindow(QStringLiteral("frmAvvio"));
    hide();
}

} // namespace tavorin
