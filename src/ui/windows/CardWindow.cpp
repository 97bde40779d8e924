/*
 * Builds the parts that register cards share and runs their common commands around the record
 * handling each area supplies through virtual functions. The constructor lays out the status line,
 * command column and browse bar from a CardFrame, then binds clicks by control name, so the names
 * in the frame's commands and in the arrow table are the link between drawing and behaviour.
 * Derived cards then stack sections and place fields, in call order. At run time ShownRecord holds
 * the stored record on screen together with lblPosizione; browsing, saving and duplicating go
 * through it, and loadCard is handed to it as the callback that fills the fields.
 */
#include "ui/windows/CardWindow.h"

#include "ui/widgets/Commands.h"

#include "core/storage/RecordArchive.h"
#include "core/app/CardMessages.h"
#include "core/common/Text.h"
#include "ui/windows/AppWindows.h"
#include "ui/windows/BrowsePress.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/FormControls.h"
#include "ui/windows/SaveRoad.h"
#include "ui/windows/ArchiveFailureBox.h"
#include "ui/windows/ArchiveRead.h"
#include "ui/windows/SavePress.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/StatusHint.h"
#include "ui/windows/StatusStrip.h"
#include "ui/widgets/Theme.h"
#include "ui/platform/TextFit.h"
#include "ui/windows/Windows.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>

namespace tavorin {

namespace {

// Every card is laid out on a container of this size.
constexpr QSize kDesignSize(995, 692);
// The sections of a right-column card stand one under the other, left of the column.
constexpr int kSectionLeft = 10;
// Sections start at 10 and end at 788, which leaves 8 pixels before the right-hand column at 796.
constexpr int kSectionWidth = 778;
constexpr int kFieldHeight = 26;

// The blank a command's label keeps from the face's right edge.
constexpr qreal kCommandLabelMargin = 6;

// A command of the column: a raised face with its picture at the left and its label beside it,
// clear of the face's edge. A label too long for the face at the column's size (on a narrow
// column, or where another font stands in for the one asked) is drawn a little smaller instead.
artwork::Paint commandPaint(Picture picture, const QString& caption)
{
    // Worked out once and copied into the returned closure with the caption, because the closure
    // is run on later repaints, after this call's arguments are gone.
    const artwork::Paint icon = PicturePaint(picture);
    return [icon, caption](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient face(r.topLeft(), r.bottomLeft());
        face.setColorAt(0, Qt::white);
        face.setColorAt(1, theme::CommandFaceBottom);
        p.setPen(QPen(theme::CommandFaceEdge, 1));
        p.setBrush(face);
        // The half-pixel inset keeps the one-pixel pen, which is centred on the path, wholly
        // inside the face.
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        // The picture is a square with 5 pixels around it, and the label gets what is left. On a
        // 148 by 32 face the side is 22, the label starts at 5 + 22 + 4 = 31 and has 148 - 31 - 6
        // = 111 pixels.
        const qreal side = r.height() - 10;
        icon(p, QRectF(r.left() + 5, r.top() + 5, side, side));
        const QRectF room = r.adjusted(5 + side + 4, 0, -kCommandLabelMargin, 0);
        p.setPen(theme::Caption);
        DrawWholeText(p, room, Qt::AlignLeft | Qt::AlignVCenter, caption, theme::CommandFont());
        p.restore();
    };
}

// One arrow of the browse bar. buildBrowseBar names the button with `name` and the constructor
// binds its click by the same `name`, so one row keeps picture, hint and action together.
struct Arrow {
    const char* name;
    Picture picture;
    const char16_t* hint;
    BrowseButton button;
};
// The order is the order on screen: buildBrowseBar puts lblPosizione in front of index 2, so the
// first two rows stand left of it and the last two right.
constexpr Arrow kArrows[] = {
    {"cmdPrimo", Picture::First, u"Visualizza la prima scheda in archivio.", BrowseButton::First},
    {"cmdIndietro", Picture::Previous, u"Visualizza la scheda precedente in archivio.", BrowseButton::Previous},
    {"cmdAvanti", Picture::Next, u"Visualizza la scheda successiva in archivio.", BrowseButton::Next},
    {"cmdUltimo", Picture::Last, u"Visualizza l'ultima scheda in archivio.", BrowseButton::Last},
};

} // namespace

CardFrame CardFrame::RightColumn(const char* column, const char* bar, const char* status, artwork::Area decoration,
                                 const char* decorationGround)
{
    // The initialisers must follow the declaration order of CardFrame. The bar's contents have to
    // fit its 188 pixels: 5 + 24 + 24 + 82 + 24 + 24 = 183. The column holds twelve commands, the
    // twelfth running from 10 + 11 * 38 = 428 to 460 of its 470 pixels.
    return CardFrame{
        .column = column,
        .columnPlace = QRect(796, 10, 188, 470),
        .command = QSize(148, 32),
        .commandTop = 10,
        .commandPitch = 38,
        .bar = bar,
        .barPlace = QRect(796, 607, 188, 75),
        .arrow = QSize(24, 30),
        .arrowLeft = 5,
        .arrowTop = 22,
        .arrowGap = 0,
        .positionWidth = 82,
        .positionFont = theme::RecordPositionFont(),
        .radius = 8,
        .border = theme::CardSectionEdge,
        .status = status,
        .statusPlace = QRect(kSectionLeft, 652, kSectionWidth, 30),
        .statusFill = theme::StatusFill,
        .statusInset = 12,
        .decoration = decoration,
        .decorationGround = decorationGround,
    };
}

CardFrame CardFrame::LeftColumn(const char* column, const char* bar, const char* status, const QColor& border,
                                const QColor& statusFill)
{
    // The arrows start at 4 and 40, the position stands at 76, the other arrows at 122 and 158,
    // and the last ends at 192 of 196. Twelve commands fit here too, the last ending at 10 + 11 *
    // 45 + 42 = 547 of 560. No decoration is given, so buildCommands stops after the buttons.
    return CardFrame{
        .column = column,
        .columnPlace = QRect(0, 0, 196, 560),
        .command = QSize(180, 42),
        .commandTop = 10,
        .commandPitch = 45,
        .bar = bar,
        .barPlace = QRect(0, 572, 196, 66),
        .arrow = QSize(34, 34),
        .arrowLeft = 4,
        .arrowTop = 16,
        .arrowGap = 2,
        .positionWidth = 44,
        .positionFont = theme::ToolbarPositionFont(),
        .radius = 10,
        .border = border,
        .status = status,
        .statusPlace = QRect(0, 652, kDesignSize.width(), 40),
        .statusFill = statusFill,
        .statusInset = 14,
    };
}

FieldLook FieldLook::Sections()
{
    // A caption 17 high standing 19 above its field leaves 2 pixels between them: for a field at
    // 30 it covers 11 to 28. captionUnderFrame keeps its default of false.
    return FieldLook{.caption = theme::CaptionFont(),
                     .captionColour = theme::Caption,
                     .captionHeight = 17,
                     .captionAbove = 19,
                     .field = theme::CardFieldFont()};
}

CardWindow::CardWindow(const QString& objectName, const QString& caption, const CardLook& look,
                       const CardFrame& frame, std::span<const CardCommand> commands, QWidget* parent)
    : AreaWindow(objectName, caption, kDesignSize, look.top, parent)
    , m_pictureGround(look.pictureGround)
    , m_fieldLook(look.fields)
{
    QWidget* workArea = look.ground.isValid() ? addWorkArea(look.ground) : nullptr;
    buildStatusLine(frame); // every hint writes into it
    buildCommands(frame, commands);
    buildBrowseBar(frame);
    // Must follow buildBrowseBar, since m_position is null until that call makes the label. It
    // must also come before any press, as the methods below use m_shown without testing whether it
    // is set.
    m_shown.emplace(m_position);
    m_hints->clearOver(this);
    m_hints->clearOver(container());
    if (workArea)
        m_hints->clearOver(workArea);

    // The closures call virtual functions only when pressed, by which time the area's own
    // constructor has finished. Calling newCard or storeCard directly from here would not reach
    // the area's override.
    onClick(card_command::New.name, [this] { newCard(); });
    onClick(card_command::Save.name, [this] { return save(); });
    onClick(card_command::Duplicate.name, [this] { duplicate(); });
    onClick(card_command::Exit.name, [this] { close(); }, FocusedField::KeptAsTyped);
    // The button value is copied into each closure, because the loop's reference does not outlive
    // its turn.
    for (const Arrow& arrow : kArrows)
        onClick(arrow.name, [this, button = arrow.button] { browse(button); });
}

QAbstractButton* CardWindow::commandButton(const char* name) const { return NamedButton(this, QLatin1String(name)); }

// --- Frame ----------------------------------------------------------------------------------------

void CardWindow::buildStatusLine(const CardFrame& frame)
{
    // The text's rectangle is relative to the strip, with the inset taken off both sides: a strip
    // 778 wide with an inset of 12 gives a text 754 wide.
    const StatusStrip status = BuildStatusStrip(
        this, QLatin1String(frame.status), container(), frame.statusPlace, frame.statusFill,
        QStringLiteral("Pronto per archiviare una nuova scheda..."),
        QRect(frame.statusInset, 0, frame.statusPlace.width() - 2 * frame.statusInset, frame.statusPlace.height()),
        theme::StatusFont());
    m_status = status.text;
    m_hints = status.hints;
}

void CardWindow::buildCommands(const CardFrame& frame, std::span<const CardCommand> commands)
{
    QWidget* column = addGround(QLatin1String(frame.column), Qt::white, frame.border, container(), frame.radius,
                                frame.columnPlace);
    // Commands stand in the order of the span, one pitch apart. Nothing here checks the column's
    // height, so a longer list needs a taller columnPlace or a smaller pitch.
    int y = frame.commandTop;
    for (const CardCommand& command : commands) {
        auto* button = new DrawnPicture(QLatin1String(command.name),
                                        commandPaint(command.picture, QString::fromUtf16(command.caption)),
                                        DrawnPicture::Role::Clickable, column);
        // Centred across the column: (188 - 148) / 2 = 20 on a right column, (196 - 180) / 2 = 8
        // on a left one.
        button->setGeometry((frame.columnPlace.width() - frame.command.width()) / 2, y, frame.command.width(),
                            frame.command.height());
        button->setToolTip(QString());
        m_hints->add(button, QString::fromUtf16(command.hint));
        y += frame.commandPitch;
    }

    if (!frame.decoration)
        return;
    const artwork::Area area = *frame.decoration;
    // The area is copied, not referenced, since the paint runs long after `frame` has gone.
    const artwork::Paint illustration = [area](QPainter& p, const QRectF& r) {
        artwork::PaintIllustration(p, r, area);
    };
    // QRect::bottom() is the last row inside the rectangle, not the one after it, hence 11 and 21
    // for gaps of 10. On the right column bottom() is 479, so the decoration starts at 490 and is
    // 607 - 479 - 21 = 107 high, ending at 596 with 10 rows free before the bar.
    const QRect place(frame.columnPlace.left(), frame.columnPlace.bottom() + 11, frame.columnPlace.width(),
                      frame.barPlace.top() - frame.columnPlace.bottom() - 21);
    QWidget* holder = container();
    QRect picturePlace = place;
    if (frame.decorationGround) {
        holder = addGround(QLatin1String(frame.decorationGround), Qt::white, frame.border, container(), frame.radius,
                           place);
        // The picture is now a child of the ground, so its place is counted from the ground's own
        // corner and no longer from the container's, with 5 pixels kept clear on each side.
        picturePlace = QRect(QPoint(0, 0), place.size()).adjusted(5, 5, -5, -5);
    }
    m_hints->clearOver(new DrawnPicture(QStringLiteral("imgDecorazione"), illustration, DrawnPicture::Role::Decoration,
                                        holder, picturePlace));
}

void CardWindow::buildBrowseBar(const CardFrame& frame)
{
    QWidget* bar =
        addGround(QLatin1String(frame.bar), Qt::white, frame.border, container(), frame.radius, frame.barPlace);
    int x = frame.arrowLeft;
    // The count must match kArrows, and `x` carries the running left edge through both the arrows
    // and the label.
    for (int i = 0; i < 4; ++i) {
        if (i == 2) {
            m_position = new QLabel(bar);
            m_position->setObjectName(QStringLiteral("lblPosizione"));
            m_position->setGeometry(x, frame.arrowTop, frame.positionWidth, frame.arrow.height());
            m_position->setAlignment(Qt::AlignCenter);
            m_position->setFont(frame.positionFont);
            m_position->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Caption)));
            m_hints->clearOver(m_position);
            x += frame.positionWidth + frame.arrowGap;
        }
        auto* button = new DrawnPicture(QLatin1String(kArrows[i].name), PicturePaint(kArrows[i].picture, 2),
                                        DrawnPicture::Role::Clickable, bar);
        button->setGeometry(QRect(QPoint(x, frame.arrowTop), frame.arrow));
        m_hints->add(button, QString::fromUtf16(kArrows[i].hint));
        x += frame.arrow.width() + frame.arrowGap;
    }
}

// --- Sections -------------------------------------------------------------------------------------

QWidget* CardWindow::addGround(const QString& name, const QColor& fill, const QColor& border, QWidget* parent,
                               qreal radius, const QRect& place)
{
    // The Qt parent owns the ground and deletes it; the returned pointer is for placing children
    // on it.
    auto* ground = new ShapeRect(name, fill, border, parent, radius);
    ground->setGeometry(place);
    m_hints->clearOver(ground);
    return ground;
}

// --- ----------------------------------------------------------------------------------

QWidget* CardWindow::addSection(int rows, int rowPitch, Picture picture)
{
    // Three rows at a pitch of 48 make a section 152 high. The first stands at 10, and the next
    // then starts at 10 + 152 + 6 = 168. Sections are therefore placed and numbered by the order
    // of the calls, and inserting one shifts and renames those after it.
    const int height = rows * rowPitch + 8;
    const QString number = QStringLiteral("0%1").arg(++m_sections);
    auto* section = new ShapeRect(QStringLiteral("sfoSezione") + number, theme::CardSectionFill, theme::CardSectionEdge, container(), 8);
    section->setGeometry(kSectionLeft, m_sectionsBottom, kSectionWidth, height);
    m_sectionsBottom += height + 6;
    auto* ground = new ShapeRect(QStringLiteral("sfoImmagine") + number, m_pictureGround, theme::CardSectionEdge, section, 8);
    ground->setGeometry(0, 0, 60, height);
    auto* image = new DrawnPicture(QStringLiteral("imgSezione") + number, PicturePaint(picture, 4),
                                   DrawnPicture::Role::Decoration, ground);
    // Centred on the 60-pixel ground: 8 + 44 + 8 across, and (152 - 44) / 2 = 54 from the top of a
    // section 152 high.
    image->setGeometry(8, (height - 44) / 2, 44, 44);
    m_hints->clearOver(section);
    m_hints->clearOver(ground);
    return section;
}

// The 60 pixels of the picture ground plus a gap of 10, counted from the section's corner. The
// field must therefore be a child of the section for `x` = 0 to land just right of the picture.
QRect CardWindow::sectionPlace(int x, int top, int width) { return QRect(70 + x, top, width, kFieldHeight); }

void CardWindow::placeField(QWidget* field, const QString& captionName, const QString& caption, const QRect& place)
{
    // The caption becomes a sibling of the field, so `place` means the same for both and
    // stackUnder can order them. The field must already have its parent when it comes here.
    auto* label = new QLabel(caption, field->parentWidget());
    label->setObjectName(captionName);
    label->setBuddy(field); // how a save's question names the field (FieldCaption)
    label->setFont(m_fieldLook.caption);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(m_fieldLook.captionColour)));
    // Sized after the font and style are set, so that width() below is what the text really needs.
    // A caption needing 85 over a field of 60 gets 85, and a shorter one gets the field's 60.
    label->adjustSize();
    label->setGeometry(place.x(), place.y() - m_fieldLook.captionAbove, std::max(place.width(), label->width()),
                       m_fieldLook.captionHeight);
    if (m_fieldLook.captionUnderFrame)
        label->stackUnder(field);
    field->setFont(m_fieldLook.field);
    field->setGeometry(place);
    FocusFrameToggle(field);
}

// --- Archive --------------------------------------------------------------------------------------

void CardWindow::tellArchiveFailure(const FileFailure& failure) const { ShowArchiveError(failure); }

QString CardWindow::appendedMessage() const { return RecordAppendedMessage(); }

void CardWindow::forgetStoredRecord() { m_shown->forget(); }

void CardWindow::showStoredCard(const QByteArray& record, qint64 position)
{
    // The path is asked before loadCard runs, so it is the archive the card names before the new
    // record fills its fields.
    m_shown->show(archivePath(), record, QString::number(position), [this](const QByteArray& r) { loadCard(r); });
}

StoreOutcome CardWindow::save()
{
    // A card that was not stored stays as the clerk typed it, under the box that told why: its
    // press drops a close asked while the save waited, or the change would go with the card.
    return storeShownCard() ? StoreOutcome::Done : StoreOutcome::Nothing;
}

bool CardWindow::storeShownCard()
{
    // The field being edited keeps the focus (the command column takes none). The door ran its exit
    // rule, so what it shows once left is stored, and one that could not read its text saved
    // nothing; a card kept as typed (KeepFocusedFieldAsTyped) stores it as typed. What throws here
    // is no archive failure: the error boundary tells it with its own reason.
    const std::optional<QByteArray> record = storeCard();
    if (!record)
        return false;
    // A text the record would keep cut, or otherwise than shown, is refused before anything is
    // written; the area's own checks first, which name a number that does not fit in their words.
    if (!KeepsTextsAsShown(this, *recordControls()))
        return false;
    // Where the card now goes: the diary's year may have moved it to another file.
    const QString path = archivePath();
    // `path` is taken once, after storeCard, and used for the request, the write and the update of
    // the shown record, so all three speak of the same file.
    const std::optional<SaveResult> saved = SaveOverStored(
        m_shown->request(path, *record, recordMerge()), [&path](const SaveRequest& r) { return SaveRecord(path, r); }, this);
    if (!saved)
        return false; // told on the way
    // Another workstation's changes merged in are on screen too.
    if (!m_shown->saved(path, *saved, [this](const QByteArray& stored) { loadCard(stored); }, appendedMessage()))
        tellArchiveFailure(SaveFailure(*saved));
    // The answer rests on the write itself, not on whether a failure box was shown: save() turns
    // it into Done or Nothing.
    return saved->written();
}

void CardWindow::duplicate()
{
    // lblPosizione doubles as the mark of a stored card: blank means there is no stored record to
    // copy, so the press stops before anything changes.
    if (Trim(m_position->text()).isEmpty()) {
        platform::dialogs().warning(DuplicateRefusedMessage());
        return;
    }
    // The area detaches first, while shownRecord() can still give the record being copied;
    // forgetting it then empties lblPosizione. If the file cannot be touched afterwards, the card
    // stays detached without copyReady, and a second press is refused as for any unsaved card.
    detachCopy();
    forgetStoredRecord();
    if (const FileFailure failure = TouchRecordFile(archivePath(), recordSize()); failure.failed()) {
        tellArchiveFailure(failure);
        return;
    }
    copyReady();
    platform::dialogs().information(DuplicateReadyMessage());
}

void CardWindow::browse(BrowseButton button)
{
    const QString path = archivePath();
    // Both closures borrow or use what lives only during this call, the path and the button among
    // them, so they must not be kept beyond it. A value coming back means the browse failed, and
    // the area's own box tells it.
    if (const std::optional<FileFailure> failed = m_shown->browse(
            path, [&] { return BrowseRecords(button, m_position->text(), path, recordSize(), CutTail::SetAside); },
            [this](const BrowseRead& read) { loadCard(read.record); }))
        tellArchiveFailure(*failed);
}

void CardWindow::FormClose()
{
    // The menu comes up before the card goes, so the screen is not left without a window between
    // the two. The card is hidden, not destroyed: its fields and the record it shows stay in
    // memory.
    ShowNavigationWindow(QStringLiteral("frmAvvio"));
    hide();
}

} // namespace tavorin
