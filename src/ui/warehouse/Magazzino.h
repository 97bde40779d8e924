#pragma once
#include <QHash>
#include <QString>
#include <QWidget>

#include "ui/common/AreaWindow.h"
#include "ui/common/Pictures.h"

class QAbstractButton;
class QLabel;
class QPushButton;

namespace tavorin {

namespace report {
class Report;
}
class ArticleRecord;
class ComboEdit;
class LineEdit;
class StatusHint;
enum class BrowseButton;

// The article card of the warehouse register: one article of Magazzino.pro at a time, with its
// prices, stock and stock value, the four extra data and the attachments. Its one instance is
// shown by the main menu and returns to the main menu when it closes.
class TfrmMagazzino : public AreaWindow {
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
    void buildSections();
    void buildCommands();
    void buildBrowseBar();
    void buildStatusLine();
    void buildHidden();
    void bindRules();
    // Section `index` (0..3) of `rows` rows of fields under the ones before it, with its picture.
    QWidget* addSection(int index, int rows, Picture picture);
    static QRect fieldPlace(int row, int x, int width);
    LineEdit* addEdit(const QString& control, const QString& caption, QWidget* section, int row, int x, int width,
                      int maxLength);
    QPushButton* addButton(const QString& name, const QString& caption, QWidget* section, int row, int x, int width,
                           const QString& hint);
    QAbstractButton* addPicture(const QString& name, Picture picture, const QString& caption, const QRect& geometry,
                                const QString& hint);

    void FormShow() override;
    void FormClose() override;
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdDuplicaClick();
    void browse(BrowseButton button);
    void openStockDialog(bool add);
    void btnPneumaticiClick();
    void cmdFileClick();
    void cmdGuidaClick();
    // The card on paper: printed through the print dialog, or written as Articolo.pdf.
    void cmdStampaClick();
    void cmdPDFClick();
    // Opens one of the warehouse lists, owned by the card.
    template <typename Window>
    void openList(const QString& tag = QString());

    QWidget* m_container = nullptr;
    int m_sectionRows[4] = {};
    StatusHint* m_hints = nullptr;
    QLabel* m_status = nullptr;
    ComboEdit* m_rate = nullptr;
    QHash<QString, LineEdit*> m_edits;
    QHash<QString, QLabel*> m_labels; // lblPosizione and the hidden labels
};

// Shows a stored article on the card of the start-up instance frmMagazzino (the loaders of the
// article search and the lists); nothing when there is none.
void LoadArticleIntoCard(const ArticleRecord& record, qint64 position);

} // namespace tavorin
