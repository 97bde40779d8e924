#pragma once
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <span>

#include "ui/widgets/Commands.h"
#include "core/storage/RecordArchive.h"
#include "core/common/Text.h"
#include "ui/widgets/Artwork.h"
#include "ui/widgets/Pictures.h"
#include "ui/windows/AreaWindow.h"
#include "ui/windows/ShownRecord.h"

#include <QLabel>

namespace tavorin {

class StatusHint;
enum class BrowseButton;

// One picture button of a card's command column: its control, picture, label and status-line hint.
struct CardCommand {
    const char* name;
    Picture picture;
    const char16_t* caption;
    const char16_t* hint;

    constexpr CardCommand named(const char* other) const { return {other, picture, caption, hint}; }
    constexpr CardCommand drawn(Picture other) const { return {name, other, caption, hint}; }
};

// The commands the cards have in common, with their labels and hints.
namespace card_command {
inline constexpr CardCommand New{"cmdNuovo", Picture::New, u"Nuovo",
                                 u"Prepara la schermata per la registrazione di una nuova scheda."};
inline constexpr CardCommand Duplicate{
    "cmdDuplica", Picture::Duplicate, u"Duplica",
    u"Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."};
inline constexpr CardCommand Attach{"cmdFile", Picture::Attach, u"Allega file", u"Allega file alla scheda corrente."};
inline constexpr CardCommand Save{"cmdSalva", Picture::Save, u"Salva", u"Salva la scheda corrente in archivio."};
inline constexpr CardCommand Find{"cmdTrova", Picture::Find, u"Trova", u"Trova una scheda in archivio."};
inline constexpr CardCommand Preview{"cmdAnteprima", Picture::Preview, u"Anteprima",
                                     u"Visualizza l'anteprima di stampa."};
inline constexpr CardCommand Print{"cmdStampa", Picture::Print, u"Stampa", u"Stampa la scheda corrente."};
inline constexpr CardCommand Pdf{"cmdPDF", Picture::Pdf, u"Crea PDF", u"Esporta la scheda in formato PDF."};
inline constexpr CardCommand Export{"cmdEsporta", Picture::Export, u"Esporta archivio",
                                    u"Esporta le schede in archivio in un file di Microsoft Excel."};
inline constexpr CardCommand Help{"cmdGuida", Picture::Help, u"Guida",
                                  u"Visualizza la pagina della guida sensibile al contesto."};
inline constexpr CardCommand Exit{"cmdEsci", Picture::Exit, u"Esci", u"Esci da questa schermata di lavoro."};
} // namespace card_command

// How a card's fields and their captions look: the caption's font and colour, its height and how
// far its top stands above the field's; the font of the fields. A caption is as wide as its field,
// wider when its text needs it. Under the frame, the yellow rectangle of a focused field covers the
// caption's foot; otherwise the caption stays above it.
struct FieldLook {
    QFont caption;
    QColor captionColour;
    int captionHeight;
    int captionAbove;
    QFont field;
    bool captionUnderFrame = false;

    // The look of the right-column cards' sections.
    static FieldLook Sections();
};

// A card's own colours: the gradient behind it from `top` down to white, the work area under the
// whole container (sfoContainer, none when invalid) and the grounds of its section pictures; the
// look of its fields.
struct CardLook {
    QColor top;
    QColor ground;
    QColor pictureGround;
    FieldLook fields = FieldLook::Sections();
};

// Where the parts every card has stand on its container, and the names of their grounds (the mouse
// over a ground empties the status line).
struct CardFrame {
    // The command column: its ground, and the commands from the top, centred in it.
    const char* column;
    QRect columnPlace;
    QSize command;
    int commandTop;
    int commandPitch;
    // The browse bar: the four arrows with lblPosizione between the second and the third.
    const char* bar;
    QRect barPlace;
    QSize arrow;
    int arrowLeft;
    int arrowTop;
    int arrowGap;
    int positionWidth;
    QFont positionFont;
    qreal radius;  // of the column and the bar
    QColor border; // of the column, the bar and the decoration's ground
    // The status line panInfo on its coloured strip.
    const char* status;
    QRect statusPlace;
    QColor statusFill;
    int statusInset;
    // The decoration between the column and the bar, on a ground of its own when one is named.
    std::optional<artwork::Area> decoration = std::nullopt;
    const char* decorationGround = nullptr;

    // The frame of the customer and article cards: the column on the right, the decoration under
    // it, the browse bar at the bottom right, the status line under the sections on the left.
    static CardFrame RightColumn(const char* column, const char* bar, const char* status, artwork::Area decoration,
                                 const char* decorationGround = nullptr);
    // The frame of the diary card: the column on the left with the browse bar under it, the status
    // line along the whole bottom.
    static CardFrame LeftColumn(const char* column, const char* bar, const char* status, const QColor& border,
                                const QColor& statusFill);
};

// A register card: one record of a record file at a time on an area window, with the command
// column, the browse bar, the status line and the flow of "Nuovo", "Salva", "Duplica" and the four
// arrows around the area's own store and load of a record. The area builds its fields, binds its
// other commands with onClick and says what its record is.
class CardWindow : public AreaWindow {
    Q_OBJECT
public:
    QLabel* position() const { return m_position; } // lblPosizione: empty on a card not yet saved
    QLabel* statusLine() const { return m_status; }  // panInfo
    // The card's record and the control of each field: every card has one.
    std::optional<RecordControls> recordControls() const override = 0;
    // A stored record brought on screen (a browse, a search, a list): loaded, its 1-based position
    // in lblPosizione, and its bytes kept as shown, which a save over it merges with.
    void showStoredCard(const QByteArray& record, qint64 position);

protected:
    CardWindow(const QString& objectName, const QString& caption, const CardLook& look, const CardFrame& frame,
               std::span<const CardCommand> commands, QWidget* parent = nullptr);

    StatusHint* hints() const { return m_hints; }
    // The card is no stored record's any more: lblPosizione emptied, the record shown forgotten.
    void forgetStoredRecord();
    // The stored record as the card shows it (loaded, or stored by its last save); none on a new card.
    const QByteArray* shownRecord() const { return m_shown->record(archivePath()); }
    // The card's control `name` runs `work` when clicked, through the door of every command
    // (OnClick: the error boundary, the focused field's exit rule first as `field` says; a `work`
    // that returns StoreOutcome tells its press what it stored).
    template <typename Work>
    void onClick(const char* name, Work work, FocusedField field = FocusedField::ExitRuleFirst)
    {
        OnClick(commandButton(name), this, std::move(work), field);
    }

    // A plain ground at `place` on `parent` with its border and rounded corners; the mouse over it
    // empties the status line.
    QWidget* addGround(const QString& name, const QColor& fill, const QColor& border, QWidget* parent, qreal radius,
                       const QRect& place);
    // A grey section of fields on the left of a right-column card, under the ones before it, with
    // its picture at its left edge (sfoSezione0n, sfoImmagine0n, imgSezione0n).
    QWidget* addSection(int rows, int rowPitch, Picture picture);
    // Where a field of a section stands: `x` from the start of the fields right of the section's
    // picture, its top at `top`, its width, one field's height.
    static QRect sectionPlace(int x, int top, int width);
    // A field at `place` on its parent, in the card's field look, with its caption above it and the
    // yellow rectangle behind it.
    void placeField(QWidget* field, const QString& captionName, const QString& caption, const QRect& place);

    // What the area's card is made of.
    virtual QString archivePath() const = 0;
    virtual int recordSize() const = 0;
    // The card as record bytes after the area's checks; nothing when a check refused the save (it
    // has told why, a number it cannot read naming its field). What it throws is a fault of the
    // program, no archive failure: the error boundary tells it with its own reason.
    virtual std::optional<QByteArray> storeCard() = 0;
    virtual void loadCard(const QByteArray& record) = 0;
    // How a save over a record another workstation changed since it was shown merges it: the
    // record's layout, its groups, the fields worked out from others and the quantities moved.
    virtual RecordMerge recordMerge() const = 0;
    virtual void newCard() = 0;
    // "Duplica": what a copy leaves behind before the file is touched, and the card ready for the
    // changes once it has been.
    virtual void detachCopy() {}
    virtual void copyReady() = 0;
    // The card's archive failure box, the failure's reason on a line of its own under its text.
    virtual void tellArchiveFailure(const FileFailure& failure) const;
    virtual QString appendedMessage() const;

    // Shows the main menu and hides the card.
    void FormClose() override;

private:
    void buildStatusLine(const CardFrame& frame);
    void buildCommands(const CardFrame& frame, std::span<const CardCommand> commands);
    void buildBrowseBar(const CardFrame& frame);
    QAbstractButton* commandButton(const char* name) const; // the card's control `name`
    StoreOutcome save();
    bool storeShownCard(); // true once the record is written
    void duplicate();
    void browse(BrowseButton button);

    StatusHint* m_hints = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_position = nullptr;
    QColor m_pictureGround;
    FieldLook m_fieldLook;
    int m_sectionsBottom = 10;
    int m_sections = 0;
    std::optional<ShownRecord> m_shown; // the stored record as the card shows it
};

} // namespace tavorin
