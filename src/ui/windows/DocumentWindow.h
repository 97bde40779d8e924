#pragma once
#include <QHash>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "ui/widgets/Commands.h"
#include "core/common/FormTexts.h"
#include "core/app/SettingsOnScreen.h"
#include "core/app/StoredDocuments.h"
#include "core/warehouse/ArticleImport.h"
#include "ui/widgets/Pictures.h"
#include "ui/windows/AreaWindow.h"
#include "ui/widgets/GoodsLineGrid.h"
#include "ui/windows/SettingsFailures.h"
#include "ui/windows/ShownRecord.h"
#include "ui/widgets/Toolbar.h"

class QAbstractButton;
class QLabel;

namespace tavorin {

class IniFile;
struct DocumentBrowse;
struct NewDocumentNumber;
struct NumberedSave;
class LineEdit;
class StatusHint;
enum class BrowseButton;

// The area's archive of documents: the number and date of a new one, the controls its record is
// made of, the record they make, and the archive the document is saved into and browsed.
struct DocumentArchive {
    NewDocumentNumber (*proposeNumber)(CutTail cut);
    const std::vector<QString>& (*controls)();
    QByteArray (*record)(const FormTexts& form);
    StoredDocuments (*documents)();
    // How the window shows a stored text again, where not as stored.
    ShownAgain shownAgain = nullptr;
};

// What makes a numbered document window its area's: its name and caption, its archive, its
// toolbar (with cmdNuovo, cmdSalva, the four arrows around lblPosizione, cmdEsci), its status
// line's first text and width, the field that takes the focus on a new document and how the
// number clash question names the document ("la fattura").
struct DocumentFrame {
    QString objectName;
    QString caption;
    DocumentArchive archive;
    std::vector<std::vector<ToolbarTool>> toolbar;
    QString ready;
    int statusWidth;
    QString firstField;
    QString document;
};

// The toolbar group of the four arrows around lblPosizione, with their hints, and the last group,
// "Guida" and "Esci".
std::vector<ToolbarTool> BrowseTools(const char16_t* first, const char16_t* previous, const char16_t* next,
                                     const char16_t* last);
std::vector<ToolbarTool> HelpAndExitTools();

// A numbered document of an archive, one at a time, on an area window: the invoice and the
// transport document. It lays the toolbar and the status line, and runs "Nuovo" (the number the
// archive proposes), "Salva" (the exit rule of the field being edited, the area's checks, the
// totals, the numbered save), the four arrows and the close, which keeps the settings values the
// window shows (issuer, seller) in the settings file. The close writes only the values the clerk
// changed since the window was shown, into the file as it is then (WriteChangedSettings): another
// workstation's values written meanwhile stay, and a window left untouched leaves the file as it
// is, whatever it held when the window opened. What a loaded stored document put on screen and the
// clerk left as it was never reaches the settings: the next document is the shop's own, not an old
// one's. "Nuovo" reads the settings file again and starts the new document from its values as they
// are now, whatever document was shown before; only a value the clerk changed stays on screen, still
// due at the close. The area builds its fields and says what its record, checks and settings are.
class DocumentWindow : public AreaWindow {
    Q_OBJECT
public:
    // A header edit by its control name (txtNumero, txtData, ...).
    LineEdit* header(const QString& control) const { return m_header.value(control); }
    GoodsLineGrid* goods() const { return m_goods; }
    QLabel* position() const { return m_position; } // lblPosizione: empty on a document not yet saved
    QLabel* statusLine() const { return m_status; }  // panInfo

    // An article import lowered the stock for a goods line of the document on screen: until the
    // document is saved, leaving it ("Esci", "Nuovo", a browse, another document loaded) asks
    // whether that stock goes back to the warehouse.
    void stockTaken(const TakenStock& taken);
    // Before another import fills goods line `line`: the stock an earlier import took for that
    // line goes back (a movement), and `earlier` receives it; false when it could not (told), and
    // the line's import stays as it was.
    bool putBackStockOf(int line, std::optional<TakenStock>* earlier);
    std::optional<RecordControls> recordControls() const override;

protected:
    DocumentWindow(const DocumentFrame& frame, QWidget* parent = nullptr);

    StatusHint* hints() const { return m_hints; }
    // The document is no stored record's any more: lblPosizione emptied, the record shown forgotten.
    void forgetStoredRecord();
    // Leaving the document on screen unsaved, or replacing all its goods lines: when its imports
    // took stock, the clerk is asked whether it goes back, and on "Sì" it does, on "No" it is no
    // longer owed; false when it could not be put back (told), and the window keeps the document
    // and its lines with what they took still to settle.
    bool settleTakenStock();
    QLabel* startLabel() const { return m_start; } // lblInizio: the numbering start "Nuovo" read
    // The control `name` of the container runs `work` when clicked, through the door of every
    // command (OnClick: the error boundary, the focused field's exit rule first as `field` says; a
    // `work` that returns StoreOutcome tells its press what it stored).
    template <typename Work>
    void onClick(const char* name, Work work, FocusedField field = FocusedField::ExitRuleFirst)
    {
        OnClick(commandButton(name), this, std::move(work), field);
    }
    // A picture button beside a field: a picker, a date, a check or a help button.
    QAbstractButton* addFieldButton(const QString& name, Picture picture, QWidget* parent, int x, int y,
                                    const QString& hint);
    // The 50 goods lines filling `panel`, with their hints; the area binds their rules.
    GoodsLineGrid* addGoodsLines(const GoodsLineGrid::Options& options, QWidget* panel);
    // A stored document brought on screen (a browse, a search, a list): every stored value written,
    // its 1-based position in lblPosizione, its bytes kept as shown, which a save over it merges with.
    void showStoredDocument(const QByteArray& record, const QString& position);
    // "Salva", with every check and question of its own; Done once the archive has the document.
    StoreOutcome cmdSalvaClick();
    // What a "Salva" came to: whether the archive has the document, and whether another
    // workstation's changes were merged in, which the window now shows.
    struct DocumentSave {
        bool stored = false;
        bool merged = false;
    };
    DocumentSave saveDocument();
    // The document as the window shows it, for a comparison with the archive's record.
    ShownDocument shownDocument();
    // Whether the archive holds the document as the window shows it, and why not: the record at
    // the window's position read again now (another workstation's save included) and compared by
    // CompareWithStored. None when the archive could not be read (told, as every read is).
    std::optional<StoredComparison> storedAsShown();
    // "Calcola Totale": each line's taxable amount and total and the document totals; false when
    // an amount too large for its field was refused (with a warning).
    bool computeTotals();

    // What the area's document is made of.
    virtual void resetDocument() = 0;
    // The area's checks of a save, before the totals are worked out: the first refusal, told by
    // TellRefusal (the part of the window that holds its field brought on screen, OnReveal);
    // nothing when they pass.
    virtual std::optional<Refusal> refuseSave(const FormTexts& form) = 0;
    // The area's questions once the checks passed, before anything is written: false when the
    // clerk chose not to save. `kept` is the record the window last loaded or saved, if any.
    virtual bool confirmSave(const FormTexts& form, const QByteArray* kept);
    // Before a browse press, and before a merged save shows what was stored: what belongs to the
    // document on screen only is let go.
    virtual void leavingDocument() {}
    // After a stored document came on screen.
    virtual void storedDocumentShown() {}
    // The values of the window that the settings file keeps, and their table of keys.
    virtual FormTexts settingsTexts() const = 0;
    virtual const SettingsTable& settingsTable() const = 0;
    // What the area does each time the window is shown, once the settings values and the VAT rates
    // the settings file holds are on screen (openSettings); `readable` says whether the file could
    // be read (when not, it was told and nothing may be guessed in place of its values).
    virtual void showDocumentWindow(bool readable) = 0;
    // Puts the settings values a new document starts from on screen (settingsTable's controls);
    // `readable` says whether the settings file could be read just now (when not, it was told and
    // nothing may be guessed in place of its values).
    virtual void showSettingsValues(const FormTexts& values, bool readable) = 0;

    QHash<QString, LineEdit*> m_header;
    GoodsLineGrid* m_goods = nullptr;

private:
    QAbstractButton* commandButton(const char* name) const; // the container's control `name`
    DocumentSave storeShownDocument(); // cmdSalvaClick's save itself
    void FormShow() override;
    // The settings file's values on screen as the window opens: the area's table and the VAT rates
    // of the goods lines. A file that cannot be read, or is not the program's, is told now, not at
    // the close: its values stay empty, and no rate is offered in place of those it holds. Gives
    // whether it could be read.
    bool openSettings(const IniFile& settings);
    // What the window takes from the settings file beside the area's table, each time it reads it
    // (the opening, "Nuovo"): the VAT rates every goods line offers, as the file holds them now. A
    // file that could not be read (`readable` false, told) changes no rate: the lists keep what the
    // last reading gave, none after an opening that could not read it, so an opening that failed is
    // mended by the next reading that succeeds. A value of the file not of its kind (the table's,
    // a rate) is told once, at the first reading that succeeds since the window was shown.
    void takeFileSettings(const IniFile& settings, bool readable);
    void FormClose() override;
    void cmdNuovoClick();
    // The reset of "Nuovo": the settings values a new document starts from, read from the settings
    // file as it is now (SettingsForNewDocument) with the rest it gives (takeFileSettings), then the
    // area's reset; what the close counts as shown at the opening follows
    // (NewDocumentSettingsBaseline). Gives why the file could not be read (SettingsFailure), for the
    // caller to tell once the window is reset; nothing failed when it could.
    FileFailure resetWithCurrentSettings();
    void browse(BrowseButton button);
    void loadStored(const std::vector<FormWrite>& writes);

    DocumentArchive m_archive;
    QString m_firstField;
    QString m_document;
    StatusHint* m_hints = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_position = nullptr;
    QLabel* m_start = nullptr;
    std::optional<ShownRecord> m_shown; // the stored record as the window shows it
    // What the close weighs the settings values against: taken at the opening, and again by "Nuovo".
    SettingsOnScreen m_settings;
    SettingsTaking m_taking; // the VAT rates taken at the opening and at each "Nuovo"
    std::vector<TakenStock> m_taken; // the stock the imports took since the document was saved
};

} // namespace tavorin
