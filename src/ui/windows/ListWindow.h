#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/app/ListRules.h"
#include "ui/widgets/ListBox.h"
#include "ui/windows/Windows.h"

class QLabel;
class QPainter;
class QSize;
class QPushButton;
class QVBoxLayout;

namespace tavorin {

class LineEdit;

// The banner over a list, drawn on `painter` in a room of `size`.
void PaintListBanner(QPainter& painter, const QSize& size, const QString& title, bool figures);

// The base of every list, search, picker and import window: the list of lines, the find field
// "txtTrova" with "Trova", the print button, the close button and an optional count line, on the
// page "panContainer". A window without a count line has the line "lblArchivioNonLetto" in its
// place, shown only after a fill or search that could not read its archive. Subclasses fill the
// list, pick a line and add their own controls (a filter page beside panContainer, totals under
// the list).
class ListWindow : public ModalWindow {
    Q_OBJECT
public:
    // How a find on an empty list tells the user: a plain message, or an information box.
    enum class EmptyFindNotice { Message, Information };

    struct Options {
        QString kind; // the kind of window (its class name): keys the remembered find text
        FindTextLifetime findTextLifetime = FindTextLifetime::WhileShown;
        ListBox::Order order = ListBox::Order::Sorted;
        int fontSize = 12;
        int itemWidth = 1600;
        EmptyFindNotice emptyFindNotice = EmptyFindNotice::Message;
        bool enterMovesToFind = true; // Enter in txtTrova moves the focus to "Trova"; or does nothing
        QString listName = QStringLiteral("lstRecords");
        QString countName;            // the count line's label ("lblTrovate", "panInfo"); none when empty
        bool countBetweenButtons = false; // the count line at the bottom between "Chiudi" and "Stampa"; or under the list
        QString closeName = QStringLiteral("btnChiudi");
        QString closeText = QStringLiteral("Chiudi");
        QString printText = QStringLiteral("Stampa");
        QString printTitle;           // the title of the printed list
        QString findHint = QStringLiteral(
            "Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e premere il pulsante Trova.");
        QString findAgainHint = QStringLiteral(
            "Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di nuovo clic su Trova.");
        QString pickHint;             // the crimson line under the list; none when empty
        QString banner;               // the banner over the page (imgLogo), its text in capitals; none when empty
        bool bannerFigures = false;   // the banner's text centred between a magnifying glass and binoculars
        // The magnifier before the find field (imgLente), the window and the grounds of the find
        // row and of the list shaded from black to white, the hints over them in white.
        bool magnifier = false;
        Frame frame = Frame::Fixed;

        // A list whose double-clicked line loads its record, which the crimson line says.
        static Options Loading(const QString& kind, const QString& printTitle = QString());
        // A search's list: as Loading, with the count line "lblTrovate".
        static Options Search(const QString& kind, const QString& printTitle);
    };

    ListWindow(const Options& options, QWidget* parent = nullptr);

    const Options& options() const { return m_options; }
    ListBox* list() const { return m_list; }
    LineEdit* findEdit() const { return m_findEdit; }
    QPushButton* findButton() const { return m_findButton; }
    QPushButton* printButton() const { return m_printButton; }
    QPushButton* closeButton() const { return m_closeButton; }
    QLabel* countLabel() const { return m_countLabel; } // null without a count line
    // Where the window says its archive could not be read: the count line, or without one the
    // line "lblArchivioNonLetto" of its own.
    QLabel* unreadLine() const { return m_countLabel ? m_countLabel : m_unreadLine; }
    QWidget* listPage() const { return m_listPage; }     // "panContainer"

    void setCountLine(const QString& text);
    // Whether the last fill or search read every archive it reads (true before the first).
    bool archiveRead() const { return m_archiveRead; }

    // "Trova": find in a list. An empty list gives the notice "Ricerca non applicabile: la lista non
    // contiene nessuna voce.".
    void find();
    // "Stampa": runs print(), reporting what it throws. After a fill or search that could not read
    // its archive the page says what the window says: the lines shown, then UnreadListCountLine.
    void printList();
    // Forgets the remembered find text of this kind of window.
    void forgetFindText();

    static const QString EmptyFindText;
    static const QString SearchWaitingText; // "Ricerca schede in corso. Attendere..."

protected:
    // The window's own layout: panContainer stands in it; a subclass may add a filter page.
    QVBoxLayout* windowLayout() const { return m_windowLayout; }
    // Under the list, above the buttons: totals and other lines of a subclass.
    QVBoxLayout* extraLayout() const { return m_extraLayout; }

    // Each time the window is shown: forgets the find text when its kind does, empties txtTrova
    // and the list, fills the list (fillList) and gives txtTrova the focus.
    virtual void onShown();
    virtual void fillList() {}
    // The lines a list read from its archive, with what its read met (`read`): added to the list,
    // and what the read met is told once the fill is done (ReadArchiveForWindow); when the archive
    // could not be read whole, the lines read so far stay and the clerk is told the archive error,
    // so that an empty or short list never reads as "nothing found". A fill reads with
    // CutTail::SetAside.
    void addArchiveLines(const ListLines& lines, const ArchiveReadOutcome& read);
    void addArchiveLines(const ArchiveLines& read) { addArchiveLines(read.lines, read.read); }
    // A label under the list that shows a total of what the fill read: after a fill that could not
    // read its archive it shows UnreadFigureText.
    void addFigure(QLabel* figure) { m_figures.append(figure); }
    // One read of the window's archives (its fill, or a search) through ReadArchiveForWindow; when
    // it could not read them whole, the unread line (unreadLine) shows UnreadListCountLine and every
    // figure UnreadFigureText, before the clerk is told: an empty or short list with nothing under
    // it would read as "none". A read that reads them whole hides the window's own unread line.
    bool readArchive(const std::function<bool(ArchiveReadOutcome& met)>& readAndShow);
    // The line "lblAttendere" of a search that stays on its filter page when it could not read its
    // archive: while a search reads it says SearchWaitingText (showSearchWaiting), and after one that
    // could not read its archive UnreadListCountLine in its place, for the list page stays hidden.
    void setSearchWaitingLine(QLabel* line) { m_searchWaiting = line; }
    void showSearchWaiting();
    // A double-click on the list: the selected line with the record it stands for, or nothing when
    // no line is selected.
    virtual void pickLine(const std::optional<ListLine>& line) { Q_UNUSED(line); }
    // The pick of a list that closes on a double-click: `load` with the picked line when there is
    // one, and then the window closes, whatever the load did. A record that cannot be read any
    // more is the load's to pass over in silence; anything else it throws goes on, after the
    // close, to the error boundary of the double-click.
    void pickAndClose(const std::optional<ListLine>& line, const std::function<void(const ListLine&)>& load);
    virtual QString printTitle() const { return m_options.printTitle; }
    virtual QStringList printLines() const { return m_list->lines(); }
    // The list report with printTitle() and printLines(), through the print dialog, also for an
    // empty list. A window that asks first or prints another footer overrides it.
    virtual void print();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ArchiveReadOutcome m_met; // what the reads of the fill under way met so far
    bool m_archiveRead = true;
    QList<QLabel*> m_figures;
    Options m_options;
    ListBox* m_list = nullptr;
    LineEdit* m_findEdit = nullptr;
    QPushButton* m_findButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QLabel* m_countLabel = nullptr;
    QLabel* m_unreadLine = nullptr; // without a count line
    QLabel* m_searchWaiting = nullptr;
    QLabel* m_magnifier = nullptr;
    QWidget* m_listPage = nullptr;
    QVBoxLayout* m_windowLayout = nullptr;
    QVBoxLayout* m_extraLayout = nullptr;
};

} // namespace tavorin
