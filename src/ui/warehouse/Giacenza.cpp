#include "ui/warehouse/Giacenza.h"

#include "ui/widgets/Commands.h"

#include "core/common/LineTotals.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"
#include "ui/dialogs/CallerControls.h"
#include "ui/warehouse/Magazzino.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/Refusals.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace tavorin {

namespace {

const QString Zero = QStringLiteral("0");

// A stock and a quantity take what the quantities that move the stock take: digits and the
// decimal comma. A field that already holds more than 15 characters starts again with the key
// (the editing keys aside), whether the filter lets that key through or not.
void StockKeys(LineEdit* field)
{
    AddKeyRule(field, [field](KeyPress& key) {
        if (key.ch.isNull() && (key.key == keys::Backspace || key.key == keys::Delete || key.key == keys::Left ||
                                key.key == keys::Right))
            return;
        if (field->text().size() > 15)
            field->clear();
    });
    UseAmountKeyFilter(field);
}

} // namespace

TfrmGiacenza::TfrmGiacenza(QWidget* parent)
    : ModalWindow(parent)
{
    setObjectName(QStringLiteral("frmGiacenza"));
    setWindowTitle(QStringLiteral(" Aggiornamento giacenza"));
    setFixedSize(400, 330);

    auto* mark = new DrawnPicture(QStringLiteral("imgIcona"),
                                  [](QPainter& p, const QRectF& r) { PaintPicture(p, r, Picture::Stock, 4); },
                                  DrawnPicture::Role::Decoration, this);
    mark->setGeometry(16, 10, 48, 48);
    auto* title = new QLabel(QStringLiteral("AGGIORNAMENTO GIACENZA"), this);
    title->setObjectName(QStringLiteral("imgTitolo"));
    title->setGeometry(74, 10, 310, 48);
    title->setFont(theme::StockTitleFont());
    title->setStyleSheet(QStringLiteral("color: white;"));

    const auto caption = [this](const QString& name, const QString& text, int y) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setGeometry(30, y, 186, 24);
        label->setFont(theme::StockCaptionFont());
        return label;
    };
    const auto field = [this](const QString& name, int y) {
        auto* edit = new LineEdit(name, this);
        edit->setGeometry(222, y, 156, 26); // a stock of fifteen digits whole
        edit->setFont(theme::StockEntryFont());
        edit->setAlignment(Qt::AlignCenter);
        edit->setText(Zero);
        return edit;
    };
    txtGiacenza = field(QStringLiteral("txtGiacenza"), 107);
    caption(QStringLiteral("lblGiacenza"), QStringLiteral("Giacenza attuale:"), 108)->setBuddy(txtGiacenza);
    txtAggiunta = field(QStringLiteral("txtAggiunta"), 145);
    lblAggiunta = caption(QStringLiteral("lblAggiunta"), StockChangeCaption(StockChange::Add), 146);
    lblAggiunta->setBuddy(txtAggiunta); // how a refused quantity is named (FieldCaption)
    btnTotale = new QPushButton(QStringLiteral("Calcola totale"), this);
    btnTotale->setObjectName(QStringLiteral("btnTotale"));
    btnTotale->setGeometry(30, 190, 180, 30);
    txtTotale = field(QStringLiteral("txtTotale"), 192);
    txtTotale->setReadOnly(true);
    txtTotale->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Attention)));
    btnAggiorna = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    btnAggiorna->setObjectName(QStringLiteral("btnAggiorna"));
    btnAggiorna->setGeometry(30, 270, 160, 34);
    btnChiudi = new QPushButton(QStringLiteral("Annulla"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(218, 270, 160, 34);

    for (QPushButton* button : {btnTotale, btnAggiorna, btnChiudi})
        button->setFont(theme::ButtonFont());

    setTabOrder(txtGiacenza, txtAggiunta);
    setTabOrder(txtAggiunta, btnTotale);
    setTabOrder(btnTotale, txtTotale);
    setTabOrder(txtTotale, btnAggiorna);
    setTabOrder(btnAggiorna, btnChiudi);

    EnterMovesFocus(txtGiacenza, txtAggiunta);
    EnterMovesFocus(txtAggiunta, btnTotale);
    for (LineEdit* edit : {txtGiacenza, txtAggiunta}) {
        StockKeys(edit);
        OnNumberFieldExit(edit, [](const QString& text) { return QuantityFieldExit(text, Zero); });
    }

    OnClick(btnTotale, this, [this] { btnTotaleClick(); });
    OnClick(btnAggiorna, this, [this] { btnAggiornaClick(); });
    CloseWindowClick(btnChiudi, this);
}

void TfrmGiacenza::prepare(StockChange change, const QString& stock)
{
    lblAggiunta->setText(StockChangeCaption(change));
    txtGiacenza->setText(stock);
    txtTotale->setText(stock);
    txtAggiunta->setText(Zero);
}

void TfrmGiacenza::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    if (!event->spontaneous())
        CentreOnScreen(this);
}

void TfrmGiacenza::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintHeaderBackground(painter, rect());
    PaintVerticalGradient(painter, QRect(0, 0, width(), 68), theme::HeaderTop, theme::HeaderBottom);
}

bool TfrmGiacenza::btnTotaleClick()
{
    // A stock or quantity that cannot be read is told, naming its field, and nothing changes.
    if (!NumbersReadable({txtGiacenza, txtAggiunta}))
        return false;
    for (LineEdit* edit : {txtGiacenza, txtAggiunta, txtTotale})
        if (Trim(edit->text()).isEmpty())
            edit->setText(Zero);
    const OrRefusal<QString> total =
        StockTotal(txtGiacenza->text(), txtAggiunta->text(), txtTotale->text(), StockChangeOf(lblAggiunta->text()));
    if (total.refused()) {
        // A stock the article's record could not hold as shown: the dialog keeps what it showed.
        TellRefusal(this, *total.refusal);
        return false;
    }
    txtTotale->setText(total.value);
    return true;
}

void TfrmGiacenza::btnAggiornaClick()
{
    // A number that could not be read, or a total the card could not hold, was told: the card keeps
    // its stock, the dialog stays for another quantity.
    if (!btnTotaleClick())
        return;
    // Through the one writer into a caller: a card without its stock field is a programming error,
    // told by the error boundary, and the dialog stays open.
    WriteCallerControls(QStringLiteral("frmMagazzino"),
                        {FormWrite{.control = QStringLiteral("txtGiacenza"), .text = Trim(txtTotale->text())}});
    close();
}

} // namespace tavorin
