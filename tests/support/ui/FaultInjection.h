#pragma once
// The write scenarios driven through the windows: what the clerk was told (by the boxes the
// platform double recorded), the presses and closings, and the scenarios the areas share. The
// faults and the engine that runs them are in support/core/FaultInjection.h.
#include "support/core/FaultInjection.h"
#include "support/core/ArticleFixtures.h"
#include "ui/windows/ArticleImportWindow.h"
#include "ui/windows/NumberingWindow.h"
#include "ui/platform/Dialogs.h"

#include <QAbstractButton>
#include <QWidget>
#include <initializer_list>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tavorin::testing {

// What the boxes and messages shown since the `from`-th told: success when one of them begins with
// a text of `success`, failure when one begins with a text of `failure`, nothing otherwise.
class RecordingDialogs;
Told ToldBy(const RecordingDialogs& dialogs, size_t from, const QStringList& success, const QStringList& failure);
// The same for a write whose success is silent (a settings file, the invoice XML): failure when a
// box or message shown since the `from`-th begins with a text of `failure`; success when no box or
// message was shown at all (file dialogs are not counted) and `completed` holds (the window
// closed, the file is there); nothing otherwise.
Told ToldSilently(const RecordingDialogs& dialogs, size_t from, const QStringList& failure, bool completed);

// Clicks `button` with the dialogs answering `answers` (those left over are forgotten) and says
// what the clerk was told.
Told Press(RecordingDialogs& dialogs, QAbstractButton* button, std::initializer_list<Dialogs::Answer> answers,
           const QStringList& success, const QStringList& failure);

// Runs `act` (a press of "Applica", the closing of a window) whose success says nothing and closes
// `window`: success when nothing was shown and the window is closed, failure when the failure of a
// file showed. A failed write asks the clerk whether to close without saving (the failure, then
// the question, "Sì" and "No"): the clerk answers `closeAnyway`, and the window must then be closed
// ("Sì") or still open ("No", with what was typed).
Told ClosesSilently(RecordingDialogs& dialogs, QWidget* window, const std::function<void()>& act,
                    bool closeAnyway = false);

// An article import window (of the invoice or of the transport document) shown for line `tag`,
// with the article whose code is `code` chosen in its list and `quantity` typed; and the press of
// "Importa articolo e aggiorna giacenza": success when `filled()` says the line was written,
// failure when the archive message showed (and then the line must not be filled).
void ChooseArticleToImport(ArticleImportWindow* import, const QString& tag, const QString& code, const QString& quantity);
Told LowerStock(RecordingDialogs& dialogs, ArticleImportWindow* import, const std::function<bool()>& filled);

// Presses "cmdEsporta" of an export window as the clerk does (export now, then leave the file
// unopened) and says what the clerk was told.
Told PressExport(RecordingDialogs& dialogs, QWidget* exportWindow);

// --- The scenarios the areas share, which differ only in their data ------------------------------

// The window `open` makes after laying the folder out (it may show it itself, to change it once
// shown); it is shown, then pressed, and freed by the next `open` or with the scenario.
using WindowMaker = std::function<std::unique_ptr<QWidget>()>;
// An export window of an area, by a name for the trace.
struct NamedWindow {
    const char* name;
    WindowMaker open;
};

// A window that keeps one record of a record file on screen and saves it with "Salva" (cmdSalva).
struct RecordWindow {
    // The folder as the shop has it, laid out afresh before each try (LayFolder).
    QString folder;
    std::vector<std::pair<QString, QByteArray>> files;
    // Brings the window up on an empty record.
    std::function<void()> open;
    std::function<QWidget*()> window;
    // What the clerk types into the empty record: control names and texts (UTF-8).
    std::vector<std::pair<const char*, const char*>> fields = {};
    // The record file, which a save flushes before it is confirmed.
    QString file;
    // The confirmations of a save, and the kind of box the window's archive error is.
    QStringList saved = messages::CardSaved;
    Dialogs::Kind failureBox = Dialogs::Kind::Error;
    // Its export windows, each over its old workbook in the folder.
    std::vector<NamedWindow> exports;
};

// The folder laid out, the window brought up (RecordWindow::open) with its fields typed in, no
// answer left over from before.
void OpenRecord(RecordingDialogs& dialogs, const RecordWindow& card);

// "Salva" of the record typed in over `position` (lblPosizione: empty for a new record, else the
// stored one it names): success is a confirmation, failure the archive error in the window's box.
WriteScenario RecordSaveScenario(RecordingDialogs& dialogs, const RecordWindow& card, const QString& position);
// What every record save is tried with: a new record is appended, and the second stored one
// rewritten, under every fault; and both are on the disk before the clerk is told.
void NewRecordIsAppendedWholeOrNotAtAll(RecordingDialogs& dialogs, const RecordWindow& card);
void StoredRecordIsRewrittenWholeOrLeftAsItWas(RecordingDialogs& dialogs, const RecordWindow& card);
void SavedRecordIsOnTheDiskBeforeItIsConfirmed(RecordingDialogs& dialogs, const RecordWindow& card);

// "Crea PDF" (cmdPDF) of a new record typed in, over the old PDF, which the clerk does not open.
WriteScenario CardPdfScenario(RecordingDialogs& dialogs, const RecordWindow& card);

// Closing the window after `field` was changed to `value`: the window stores its settings on the
// way out and says nothing when it succeeds (ClosesSilently; when it fails, the clerk answers
// `closeAnyway`, and a window kept open still shows `value`).
WriteScenario WindowCloseScenario(RecordingDialogs& dialogs, const RecordWindow& card, const QString& field,
                                  const QString& value, bool closeAnyway = false);

// "cmdEsporta" of an export window (PressExport), over the old workbook.
WriteScenario ExportScenario(RecordingDialogs& dialogs, const QString& folder, WindowMaker open);
// The same for each export of a record window, over its folder.
void ExportsReplaceTheOldWorkbooksWholeOrLeaveThem(RecordingDialogs& dialogs, const RecordWindow& card);
// "btnApplica" of a settings window, which says nothing when it succeeds and closes (ClosesSilently,
// the clerk answering `closeAnyway` when it fails).
WriteScenario SettingsScenario(RecordingDialogs& dialogs, const QString& folder, WindowMaker open,
                               bool closeAnyway = false);
// The same for a numbering window (made by `open` after laying the folder out) of the register its
// caller tag `memory` names, with its start changed to `start`.
WriteScenario NumberingScenario(RecordingDialogs& dialogs, const QString& folder,
                                std::function<std::unique_ptr<NumberingWindow>()> open, const QString& memory,
                                const QString& start, bool closeAnyway = false);

// The article import into goods line `line` ("07") of the window `owner` gives, in the data folder:
// Magazzino.pro laid out with `articles`, the line's description emptied, the import window `open`
// makes over the owner with the article `code` chosen and `quantity` typed; then its stock update
// (LowerStock), a success when the line's description became `description`.
struct StockImport {
    std::function<QWidget*()> owner = {};
    QString line;
    std::vector<StoredArticle> articles;
    QString code;
    QString quantity;
    QString description;
    std::function<std::unique_ptr<ArticleImportWindow>(QWidget* owner)> open;
};
WriteScenario StockImportScenario(RecordingDialogs& dialogs, const StockImport& import);

} // namespace tavorin::testing
