#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "ui/widgets/Pictures.h"
#include "ui/windows/ListWindow.h"
#include "ui/windows/Windows.h"

class QGridLayout;

namespace tavorin {

// A list window that starts on a filter page ("panAvvio"): up to ten filter edits in two columns,
// "Cerca" and "Chiudi". "Cerca" counts the filled filters into the hidden lblConta, asks the
// subclass for the lines of the records that match, and then shows the list page for the rest of
// the window's life; a file that cannot be read gives the archive message and leaves the filter
// page on screen, its waiting line "lblAttendere" saying the archive was not read
// (setSearchWaitingLine). Used by the record searches and the article imports.
class SearchWindow : public ListWindow {
    Q_OBJECT
public:
    struct Filter {
        QString name;    // the edit, "txtNumero"
        QString caption; // the title above it
    };
    struct SearchOptions {
        QList<Filter> filters;                        // in Enter order; the last goes back to the first
        std::function<QString(qsizetype)> countLine; // the count line after a search
        // The picture of the instruction strip (imgIstruzioni): the instructions then stand beside
        // it on a white strip. None when empty.
        std::optional<Picture> stripPicture;
        // Pictures in a column at the left of the filters (imgDecorazione01, ...), the filters on a
        // grey-to-white panel beside them. None when empty.
        QList<Picture> decorations;
    };

    SearchWindow(const Options& options, const SearchOptions& search, QWidget* parent = nullptr);

    QWidget* filterPage() const { return m_filterPage; } // "panAvvio"
    LineEdit* filter(const QString& name) const;
    QStringList filterTexts() const; // as typed, in the order of the filters
    QPushButton* searchButton() const { return m_searchButton; }
    QLabel* memory() const { return m_memory; } // lblMemory, the caller tag the opener writes
    QString callerTag() const;                      // lblMemory trimmed

    // A new search of type `Window` owned by `owner` with the caller tag `tag`, shown modally.
    template <typename Window>
    static void showModal(QWidget* owner, const QString& tag)
    {
        ShowModal<Window>(owner, [&tag](Window& window) { window.memory()->setText(tag); });
    }

    // "Cerca".
    void search();

protected:
    // The list lines of the records that match the filters (texts as typed, in filter order), read
    // with CutTail::SetAside, and what the read met; none when the file cannot be read.
    virtual ArchiveLines findLines(const QStringList& filters) = 0;

    // Each time the window is shown: the filter page with an empty find text, the first filter
    // focused.
    void onShown() override;
    // The end of a double-click in a record search: `load` with the trimmed caller tag and the
    // picked line when there is one, and then the search closes (pickAndClose).
    void loadAndClose(const std::optional<ListLine>& line,
                      const std::function<void(const QString& tag, const ListLine& line)>& load);
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_filterPage = nullptr;
    QList<LineEdit*> m_filters;
    QPushButton* m_searchButton = nullptr;
    QLabel* m_waiting = nullptr;
    QLabel* m_filterCount = nullptr;
    QLabel* m_memory = nullptr;
    std::function<QString(qsizetype)> m_countLine;
};

} // namespace tavorin
