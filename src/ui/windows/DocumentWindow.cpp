#include "ui/windows/DocumentWindow.h"

#include "ui/widgets/Commands.h"

#include "core/common/DataFolder.h"
#include "core/app/DocumentNumbering.h"
#include "core/common/GoodsLineRules.h"
#include "core/storage/IniFile.h"
#include "core/storage/Merge.h"
#include "core/storage/SettingsValues.h"
#include "core/app/StoredDocuments.h"
#include "core/app/VatRates.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/StatusHint.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/BrowsePress.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/GoodsLineGridRules.h"
#include "ui/widgets/Refusals.h"
#include "ui/windows/SaveRoad.h"
#include "ui/windows/Navigation.h"
#include "ui/windows/ArchiveFailureBox.h"
#include "ui/windows/ArchiveRead.h"
#include "ui/windows/SavePress.h"
#include "ui/windows/SettingsFailures.h"
#include "ui/windows/SettingsWrite.h"
#include "ui/windows/StatusStrip.h"
#include "ui/windows/Windows.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

namespace tavorin {

namespace {

// Both documents are laid out on a container of this size.
constexpr QSize kDesignSize(995, 692);

} // namespace

DocumentWindow::DocumentWindow(const DocumentFrame& frame, QWidget* parent)
    : AreaWindow(frame.objectName, frame.caption, kDesignSize, theme::WindowTop, parent)
    , m_archive(frame.archive)
    , m_firstField(frame.firstField)
    , m_document(frame.document)
{
    QWidget* workArea = addWorkArea(theme::WorkArea);
    // Built first: every hint writes into it.
    const StatusStrip status = BuildStatusStrip(this, QStringLiteral("sfoStatus"), container(), QRect(24, 622, 946, 34),
                                                theme::StatusFill, frame.ready, QRect(12, 0, frame.statusWidth, 34),
                                                theme::StatusFont());
    m_status = status.text;
    m_hints = status.hints;
    m_position = BuildToolbar(container(), *m_hints, frame.toolbar);
    m_shown.emplace(m_position);
    m_start = HiddenLabel(container(), QStringLiteral("lblInizio"), QStringLiteral("1"));
    m_hints->clearOver(this);
    m_hints->clearOver(container());
    m_hints->clearOver(workArea);

    onClick("cmdEsci", [this] { close(); }, FocusedField::KeptAsTyped);
    onClick("cmdNuovo", [this] { cmdNuovoClick(); });
    // A document saved is no longer being typed into: the door leaves the field for the window.
    onClick("cmdSalva", [this] { return cmdSalvaClick(); }, FocusedField::ExitRuleThenWindow);
    onClick("cmdPrimo", [this] { browse(BrowseButton::First); });
    onClick("cmdIndietro", [this] { browse(BrowseButton::Previous); });
    onClick("cmdAvanti", [this] { browse(BrowseButton::Next); });
    onClick("cmdUltimo", [this] { browse(BrowseButton::Last); });
}

std::vector<ToolbarTool> BrowseTools(const char16_t* first, const char16_t* previous, const char16_t* next,
                                     const char16_t* last)
{
    return {{"cmdPrimo", Picture::First, first},
            {"cmdIndietro", Picture::Previous, previous},
            {"lblPosizione", Picture::New, nullptr},
            {"cmdAvanti", Picture::Next, next},
            {"cmdUltimo", Picture::Last, last}};
}

std::vector<ToolbarTool> HelpAndExitTools()
{
    return {{"cmdGuida", Picture::Help, u"Visualizza la guida in linea."},
            {"cmdEsci", Picture::Exit, u"Esci da questa schermata di lavoro."}};
}

QAbstractButton* DocumentWindow::commandButton(const char* name) const
{
    return NamedButton(container(), QLatin1String(name));
}

QAbstractButton* DocumentWindow::addFieldButton(const QString& name, Picture picture, QWidget* parent, int x, int y,
                                                const QString& hint)
{
    auto* button = new DrawnPicture(name, PicturePaint(picture, 1), DrawnPicture::Role::Clickable, parent);
    button->setGeometry(x, y, 24, 24);
    m_hints->add(button, hint);
    return button;
}

GoodsLineGrid* DocumentWindow::addGoodsLines(const GoodsLineGrid::Options& options, QWidget* panel)
{
    m_goods = new GoodsLineGrid(options, panel);
    m_goods->setGeometry(panel->rect());
    m_goods->addHints(*m_hints);
    m_hints->add(m_goods->calculateButton(), QStringLiteral("Calcola il totale degli importi in fattura IVA inclusa."));
    // A quantity or price being typed is left first, at the door; one that could not be read was
    // told, and nothing is worked out from it.
    OnClick(m_goods->calculateButton(), this, [this] { computeTotals(); });
    return m_goods;
}

bool DocumentWindow::computeTotals() { return CalculateGoodsLineTotalsOrWarn(*m_goods); }

// --- Life cycle ---------------------------------------------------------------------------------

void DocumentWindow::FormShow()
{
    const IniFile settings(DataFolder::settingsFile());
    showDocumentWindow(openSettings(settings));
    // The settings' own values are on screen again.
    m_settings.open(settingsTable(), settings, settingsTexts());
}

bool DocumentWindow::openSettings(const IniFile& settings)
{
    const bool readable = SettingsReadableOrTold(settings);
    FormTexts values;
    ReadSettingsValues(settings, settingsTable(), values, nullptr);
    showSettingsValues(values, readable);
    // No rate of an earlier showing stands for one this file could not give.
    for (int i = 0; i < VatRateCount; ++i)
        m_goods->configuredRate(i)->clear();
    m_taking.opening();
    takeFileSettings(settings, readable);
    return readable;
}

void DocumentWindow::takeFileSettings(const IniFile& settings, bool readable)
{
    std::vector<SettingProblem> problems;
    if (readable) {
        FormTexts shownElsewhere; // the table's values are on screen already
        ReadSettingsValues(settings, settingsTable(), shownElsewhere, &problems);
    }
    if (const std::optional<VatRates> rates = m_taking.rates(settings, readable, std::move(problems)))
        for (int i = 0; i < VatRateCount; ++i)
            m_goods->configuredRate(i)->setText((*rates)[size_t(i)]);
    m_goods->fillVatRateLists();
}

void DocumentWindow::FormClose()
{
    // The field being edited takes its exit rule before the settings are read from the window (a
    // share capital typed "1000" is written "1000,00"); one it could not read was told and keeps
    // the window open.
    if (!LeaveFocusedField(container())) {
        keepOpen();
        return;
    }
    IniFile ini(DataFolder::settingsFile());
    // A value another workstation changed too since the window read it is the clerk's choice.
    const SettingsWrite written = WriteSettingsAsking(this, [&](const std::vector<FieldChoice>& choices) {
        return m_settings.write(ini, settingsTexts(), SettingsMerge{choices, {}});
    });
    if (!written.ok && !SettingsWriteLetsClose(ini.failure())) {
        keepOpen();
        return;
    }
    if (!settleTakenStock()) {
        keepOpen();
        return;
    }
    ShowNavigationWindow(QStringLiteral("frmAvvio"));
    hide();
}

// --- The archive ---------------------------------------------------------------------------------

void DocumentWindow::cmdNuovoClick()
{
    // What throws here goes to the error boundary with its own reason.
    {
        // A cut archive gives its whole records to the count; the clerk is told of the cut once the
        // window shows what "Nuovo" made of them.
        const NewDocumentNumber proposal = m_archive.proposeNumber(CutTail::SetAside);
        m_start->setText(proposal.start);
        if (proposal.outcome == NewDocumentNumber::Outcome::ArchiveFailed) {
            ShowArchiveError(proposal.failure); // the window keeps everything it shows
            return;
        }
        if (!settleTakenStock())
            return;
        const FileFailure unreadable = resetWithCurrentSettings();
        if (unreadable.failed())
            ReportFailure(FileFailureMessage(unreadable));
        if (proposal.outcome == NewDocumentNumber::Outcome::SettingsUnreadable) {
            // cleared, but no number from a start that could not be read; one file is told once
            if (proposal.failure != unreadable)
                ReportFailure(FileFailureMessage(proposal.failure));
            return;
        }
        if (proposal.outcome == NewDocumentNumber::Outcome::StartInvalid) {
            platform::dialogs().warning(proposal.error); // cleared, but without number and date
            return;
        }
        if (proposal.outcome == NewDocumentNumber::Outcome::StartTooLarge) {
            platform::dialogs().warning(proposal.error); // no number that would be stored cut
            return;
        }
        header(QStringLiteral("txtNumero"))->setText(proposal.number);
        header(QStringLiteral("txtData"))->setText(proposal.date);
        TellArchiveCuts(proposal.cut);
        TakeFocus(header(m_firstField));
    }
}

FileFailure DocumentWindow::resetWithCurrentSettings()
{
    const IniFile settings(DataFolder::settingsFile());
    const FileFailure unreadable = SettingsFailure(settings);
    // A value not of its kind is told by the first reading that could read the file (takeFileSettings).
    const FormTexts shown = settingsTexts();
    showSettingsValues(m_settings.forNewDocument(settings, shown), !unreadable.failed());
    takeFileSettings(settings, !unreadable.failed());
    resetDocument();
    // Counted against the values just taken and the defaults the reset put beside them.
    m_settings.renew(settings, shown, settingsTexts());
    return unreadable;
}

ShownDocument DocumentWindow::shownDocument()
{
    ShownDocument shown;
    shown.texts = FormControls(this).read(m_archive.controls());
    shown.record = m_archive.record(shown.texts);
    shown.kept = m_shown->record(m_archive.documents().path);
    return shown;
}

bool DocumentWindow::confirmSave(const FormTexts&, const QByteArray*) { return true; }

std::optional<StoredComparison> DocumentWindow::storedAsShown()
{
    const StoredDocuments documents = m_archive.documents();
    const ShownDocument shown = shownDocument();
    std::optional<StoredComparison> compared;
    if (!ReadArchiveForWindow([&](ArchiveReadOutcome& met) {
            const ArchiveComparison read = CompareWithArchive(documents, position()->text(), shown, CutTail::SetAside);
            met.add(read.read);
            compared = read.comparison;
            return read.read.read();
        }))
        return std::nullopt;
    return compared;
}

StoreOutcome DocumentWindow::cmdSalvaClick()
{
    // A document that was not stored stays as the clerk typed it, under the box that told why: its
    // press drops a close asked while the save waited, or its questions would come for a window
    // whose save failed, and the stock its imports took could stay taken for no document.
    return saveDocument().stored ? StoreOutcome::Done : StoreOutcome::Nothing;
}

DocumentWindow::DocumentSave DocumentWindow::saveDocument() { return storeShownDocument(); }

DocumentWindow::DocumentSave DocumentWindow::storeShownDocument()
{
    FileFailure failure; // why the save failed, once the file layer knows
    // What throws here is no archive failure: the error boundary tells it with its own reason.
    {
        // The field being edited took its exit rule at the door of the press ("Salva", "Crea file
        // XML"): an amount it could not read was told, and the press stopped there.
        const FormControls controls(this);
        if (const std::optional<Refusal> refusal = refuseSave(controls.read(m_archive.controls()))) {
            TellRefusal(this, *refusal);
            return {};
        }
        // The totals the record carries; totals that cannot be worked out store nothing (the
        // warning told why), or the record would hold totals other than its lines make.
        if (!computeTotals())
            return {};
        // A text the record would keep cut, or otherwise than shown, is refused before anything is
        // written; the area's own checks first, which name a number that does not fit in their words.
        if (!KeepsTextsAsShown(this, *recordControls()))
            return {};
        StoredDocuments documents = m_archive.documents();
        if (!confirmSave(controls.read(m_archive.controls()), m_shown->record(documents.path)))
            return {};
        documents.numberingStart = m_start->text();
        const std::optional<NumberedSave> saved = SaveNumberedDocument(
            [&] {
                return SaveOverStored(
                    m_shown->request(documents.path, m_archive.record(controls.read(m_archive.controls()))),
                    [&](const SaveRequest& r) { return SaveStoredDocument(documents, r); }, this, m_document);
            },
            [this](const QString& number) { header(QStringLiteral("txtNumero"))->setText(number); }, m_document);
        // Another workstation's changes merged in are on screen too.
        DocumentSave came;
        const auto showMerged = [&](const QByteArray& stored) {
            came.merged = true;
            // What was worked out from the document on screen may not be the stored one's.
            leavingDocument();
            const FormTexts before = settingsTexts();
            FormControls(this).write(documents.writes(stored));
            m_settings.storedMerged(before, settingsTexts());
            storedDocumentShown();
        };
        if (!saved || m_shown->saved(documents.path, *saved, showMerged)) {
            if (saved && saved->written())
                m_taken.clear(); // the document bills what its imports took
            came.stored = saved && saved->written();
            return came;
        }
        failure = SaveFailure(*saved);
    }
    ShowArchiveError(failure);
    return {};
}

void DocumentWindow::browse(BrowseButton button)
{
    leavingDocument();
    const StoredDocuments documents = m_archive.documents();
    const auto read = [&] {
        DocumentBrowse read = BrowseStoredDocuments(documents, button, m_position->text(), CutTail::SetAside);
        // Another document comes on screen: what the imports took for this one is settled first,
        // and one that could not be put back keeps this document on screen.
        if (read.outcome == DocumentBrowse::Outcome::Loaded && !settleTakenStock())
            read.outcome = DocumentBrowse::Outcome::Stay;
        return read;
    };
    if (const std::optional<FileFailure> failed =
            m_shown->browse(documents.path, read, [this](const DocumentBrowse& r) { loadStored(r.writes); }))
        ShowArchiveError(*failed);
}

void DocumentWindow::showStoredDocument(const QByteArray& record, const QString& position)
{
    if (!settleTakenStock())
        return;
    const StoredDocuments documents = m_archive.documents();
    m_shown->show(documents.path, record, position,
                  [&](const QByteArray& r) { loadStored(documents.writes(r)); });
}

std::optional<RecordControls> DocumentWindow::recordControls() const
{
    return RecordControls{m_archive.documents().layout, m_archive.controls(), m_archive.shownAgain};
}

void DocumentWindow::stockTaken(const TakenStock& taken) { m_taken.push_back(taken); }

bool DocumentWindow::putBackStockOf(int line, std::optional<TakenStock>* earlier)
{
    earlier->reset();
    const auto of = std::find_if(m_taken.begin(), m_taken.end(), [line](const TakenStock& t) { return t.line == line; });
    if (of == m_taken.end())
        return true;
    const SaveResult back = PutBackStock(*of);
    if (!back.written()) {
        if (!TellRefusedSave(this, back))
            ShowArchiveError(SaveFailure(back));
        return false;
    }
    *earlier = *of;
    m_taken.erase(of);
    return true;
}

bool DocumentWindow::settleTakenStock()
{
    if (m_taken.empty())
        return true;
    if (!platform::dialogs().ask(PutBackStockQuestion(m_taken))) {
        m_taken.clear(); // the clerk keeps the stock as the imports left it
        return true;
    }
    while (!m_taken.empty()) {
        const SaveResult back = PutBackStock(m_taken.front());
        if (!back.written()) {
            if (!TellRefusedSave(this, back))
                ShowArchiveError(SaveFailure(back));
            return false;
        }
        m_taken.erase(m_taken.begin());
    }
    return true;
}

void DocumentWindow::forgetStoredRecord() { m_shown->forget(); }

void DocumentWindow::loadStored(const std::vector<FormWrite>& writes)
{
    FormControls(this).write(writes);
    m_settings.storedShown(settingsTexts());
    storedDocumentShown();
}

} // namespace tavorin
