#pragma once
#include <QHash>
#include <QString>
#include <QWidget>

#include "ui/windows/CardWindow.h"
#include "ui/windows/SettingsFailures.h"

class QLabel;

namespace tavorin {

namespace report {
class Report;
}
class ArticleRecord;
class ComboEdit;
class LineEdit;

// The article card of the warehouse register: one article of Magazzino.pro at a time, with its
// prices, stock and stock value, the four extra data and the attachments. Its one instance is
// shown by the main menu and returns to the main menu when it closes.
class TfrmMagazzino : public CardWindow {
    Q_OBJECT
public:
    // The card report "SCHEDA ARTICOLO" filled from the card as it stands on screen, saved or not.
    report::Report ArticleCardReport() const;

    explicit TfrmMagazzino(QWidget* parent = nullptr);
    ~TfrmMagazzino() override;

    // An edit of the card by its control name (txtCodice ... txtNote).
    LineEdit* edit(const QString& control) const { return m_edits.value(control); }
    ComboEdit* rateCombo() const { return m_rate; }
    QLabel* label(const QString& control) const { return m_labels.value(control); }

    // The empty card of a new article, with the focus on txtCodice.
    void ShowEmptyCard();
    // Shows a stored article and its 1-based position; every control is found before the first
    // write, so a card is never half loaded.
    void ShowArticle(const ArticleRecord& record, qint64 position);

    // "Calcola", "Scorpora" and "Calcola valore": false when the calculation failed (its fields
    // are then reset, after the warning of the price calculations).
    bool btnCalcolaClick();
    bool btnScorporaClick();
    bool btnValoreClick();

private:
    void buildFields();
    void bindRules();
    void bindCommands();

    // The card's record in Magazzino.pro; an archive failure is told in a warning box.
    QString archivePath() const override;
    int recordSize() const override;
    void tellArchiveFailure(const FileFailure& failure) const override;
    void FormShow() override;
    // "Nuovo": the VAT rates taken from the settings file again (takeRates), then the empty card.
    void newCard() override;
    // The VAT rates the card offers, as the settings file holds them now (SettingsTaking): at every
    // show and every "Nuovo". A file that cannot be read is told and changes no rate.
    void takeRates();
    void loadCard(const QByteArray& record) override;
    RecordMerge recordMerge() const override;
    std::optional<RecordControls> recordControls() const override;
    // Runs the focused field's exit rule, checks the code and description, completes the numbers and
    // recomputes the price with VAT and the value; nothing when a check or calculation failed.
    std::optional<QByteArray> storeCard() override;
    // A copy keeps no attachments and no carried texts.
    void detachCopy() override;
    void copyReady() override;

    void openStockDialog(bool add);
    void btnPneumaticiClick();
    // The card on paper: printed through the print dialog, or written as Articolo.pdf.
    void cmdStampaClick();
    void cmdPDFClick();
    // Opens one of the warehouse lists, owned by the card.
    template <typename Window>
    void openList(const QString& tag = QString());

    ComboEdit* m_rate = nullptr;
    SettingsTaking m_taking;
    QHash<QString, LineEdit*> m_edits;
    QHash<QString, QLabel*> m_labels; // lblPosizione and the hidden labels
};

// Shows a stored article on the card of the start-up instance frmMagazzino (the loaders of the
// article search and the lists); nothing when there is none.
void LoadArticleIntoCard(const ArticleRecord& record, qint64 position);

} // namespace tavorin
