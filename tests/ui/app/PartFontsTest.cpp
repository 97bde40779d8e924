// The fonts the windows' own descriptions name for their fields, filters, captions and status lines,
// read back from the live controls: the family as the platform substitutes it, the size in pixels
// (a design size in points at the design's 96 dots per inch) and the weight.
#include "AppFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

struct DesignFont {
    const char* family;
    int points;
    bool bold;
};

constexpr DesignFont Field{"Verdana", 12, true};
constexpr DesignFont Status{"Tahoma", 12, false};
constexpr DesignFont Filter{"Verdana", 12, true};
constexpr DesignFont FilterCaption{"Verdana", 12, false};
constexpr DesignFont Line{"Verdana", 12, false};
constexpr DesignFont Entry{"Verdana", 14, true};
constexpr DesignFont Button{"Verdana", 14, false};
constexpr DesignFont Rate{"Verdana", 20, true};
constexpr DesignFont Year{"Verdana", 28, true};
constexpr DesignFont ChartTitle{"Verdana", 20, true};
constexpr DesignFont GuideTitle{"Arial", 16, true};
constexpr DesignFont InvoicePrintTitle{"Verdana", 16, true};
constexpr DesignFont TransportPrintTitle{"Verdana", 15, true};
constexpr DesignFont CheckTitle{"Arial", 12, false};
constexpr DesignFont CheckEntry{"Courier New", 20, true};

struct FontCase {
    const char* window;
    const char* control; // "panAvvio" stands for every edit on the filter page
    DesignFont font;
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.window << "." << c.control; }

// The font a control draws with, as the platform resolved it.
struct DrawnFont {
    QString family;
    int pixels;
    bool bold;
    bool operator==(const DrawnFont&) const = default;
};

std::ostream& operator<<(std::ostream& os, const DrawnFont& f)
{
    return os << f.family.toStdString() << " " << f.pixels << " px" << (f.bold ? " bold" : "");
}

DrawnFont Drawn(const QWidget* control)
{
    const QFontInfo info(control->font());
    return {info.family(), info.pixelSize(), info.bold()};
}

DrawnFont Expected(const DesignFont& design)
{
    QFont font{QString::fromLatin1(design.family)};
    font.setPixelSize(qRound(design.points * 96.0 / 72.0)); // the design's 96 dots per inch
    font.setBold(design.bold);
    const QFontInfo info(font);
    return {info.family(), info.pixelSize(), info.bold()};
}

class PartFonts : public StartedProgram, public ::testing::WithParamInterface<FontCase> {};

TEST_P(PartFonts, EachControlDrawsTheFontItsWindowNames)
{
    const FontCase& c = GetParam();
    QWidget* w = window(c.window);
    ASSERT_NE(w, nullptr);
    QList<QWidget*> controls;
    if (QLatin1String(c.control) == QLatin1String("panAvvio")) {
        auto* page = w->findChild<QWidget*>(QStringLiteral("panAvvio"));
        ASSERT_NE(page, nullptr);
        for (QLineEdit* edit : page->findChildren<QLineEdit*>())
            controls.append(edit);
        ASSERT_GE(controls.size(), 10) << "the filters";
    } else {
        controls.append(control(c.window, c.control));
        ASSERT_NE(controls.front(), nullptr);
    }
    for (QWidget* control : controls)
        EXPECT_EQ(Drawn(control), Expected(c.font)) << control->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, PartFonts, ::testing::Values(
    // The cards: their fields and the status line.
    FontCase{"frmClienti", "txtCognome", Field},
    FontCase{"frmClienti", "txtProvRes", Field},
    FontCase{"frmClienti", "panInfo", Status},
    FontCase{"frmMagazzino", "txtCodice", Field},
    FontCase{"frmMagazzino", "panInfo", Status},
    FontCase{"frmScadenzario", "txtPagatore", Field},
    FontCase{"frmScadenzario", "txtGiorno", Field},
    FontCase{"frmScadenzario", "txtAvviso", Field},
    FontCase{"frmScadenzario", "panInfo", Status},
    // The documents' status lines.
    FontCase{"frmDDT", "panInfo", Status},
    FontCase{"frmFattureXML", "panInfo", Status},
    // The searches and imports: every filter, and the find edit of the list page.
    FontCase{"frmTrovaClienti", "panAvvio", Filter},
    FontCase{"frmTrovaMagazzino", "panAvvio", Filter},
    FontCase{"frmTrovaFattureXML", "panAvvio", Filter},
    FontCase{"frmImportaMagazzino", "panAvvio", Filter},
    FontCase{"frmTrovaDDT", "panAvvio", Filter},
    FontCase{"frmImportaMagazzinoDDT", "panAvvio", Filter},
    FontCase{"frmTrovaScadenzario", "panAvvio", Filter},
    FontCase{"frmTrovaScadenzario", "lblPagatore", FilterCaption},
    FontCase{"frmTrovaClienti", "txtTrova", Filter},
    FontCase{"frmImportaMagazzinoDDT", "txtTrova", Filter},
    FontCase{"frmTrovaScadenzario", "txtTrova", Filter},
    // The imports' quantity to take from the stock.
    FontCase{"frmImportaMagazzino", "txtQuant", Field},
    FontCase{"frmImportaMagazzinoDDT", "txtQuant", Field},
    // The password windows: the entries and the lines over them.
    FontCase{"frmPassword", "txtPassword", Entry},
    FontCase{"frmPassword", "lblRigo03", Line},
    FontCase{"frmPassword", "lblRigo04", Line},
    FontCase{"frmPassword", "lblRigo05", Line},
    FontCase{"frmCambiaPassword", "txtPasswordOld", Entry},
    FontCase{"frmCambiaPassword", "txtPasswordNew", Entry},
    FontCase{"frmCambiaPassword", "txtConferma", Entry},
    // The help window, the identifier checks.
    FontCase{"frmGuida", "lblTitolo", GuideTitle},
    FontCase{"frmGuida", "txtGuida", Field},
    FontCase{"frmCodFisc", "lblTitolo", CheckTitle},
    FontCase{"frmCodFisc", "txtCodFisc", CheckEntry},
    // The invoice menu, the VAT rates, the numbering start, the invoice export's period.
    FontCase{"frmMenuFattureXML", "btnFatture", Button},
    FontCase{"frmMenuFattureXML", "btnRiepilogo", Button},
    FontCase{"frmMenuFattureXML", "lblIstruzioni", Line},
    FontCase{"frmAliquoteIva", "txtIva01", Rate},
    FontCase{"frmAliquoteIva", "txtIva02", Rate},
    FontCase{"frmAliquoteIva", "txtIva03", Rate},
    FontCase{"frmNumerazioneXML", "txtInizio", Field},
    FontCase{"frmExpFattureXML", "txtDataInizio", Field},
    FontCase{"frmExpFattureXML", "txtDataFine", Field},
    // The goods lines of the invoice and of the transport document.
    FontCase{"frmFattureXML", "txtQuant01", Field},
    FontCase{"frmFattureXML", "txtDescBene01", Field},
    FontCase{"frmFattureXML", "txtPrezzoUni01", Field},
    FontCase{"frmFattureXML", "lblRiga01", Field},
    FontCase{"frmDDT", "txtQuant01", Field},
    FontCase{"frmDDT", "txtPrezzoUni50", Field},
    // The print windows' titles.
    FontCase{"frmStampaFat", "lblTitolo", InvoicePrintTitle},
    FontCase{"frmStampaDDT_Fronte", "lblTitolo", TransportPrintTitle},
    FontCase{"frmStampaDDT_Retro", "lblTitolo", TransportPrintTitle},
    // The exports' status lines.
    FontCase{"frmExpClienti", "panInfo", Status},
    FontCase{"frmExpDDT", "panInfo", Status},
    FontCase{"frmExpScadenzario", "panInfo", Status},
    // The years typed into the diary and the chart; the chart's title.
    FontCase{"frmScadenzario", "txtAnno", Year},
    FontCase{"frmStatistiche", "txtAnno", Year},
    FontCase{"frmStatistiche", "lblTitolo", ChartTitle},
    // The attachments' descriptions.
    FontCase{"frmAllegaCartella", "txtDesc01", Field}));

// The print windows' explaining lines: each block in the Part's font wherever its lines fit the
// fixed window, else all its lines in the largest smaller size at which the widest fits, whole.
TEST_F(PartFonts, ThePrintWindowsLinesAreAsLargeAsTheirRoomLets)
{
    const std::vector<std::vector<const char*>> blocks{{"lblInfo01", "lblInfo02", "lblInfo03"},
                                                       {"lblInfo04", "lblInfo05", "lblInfo06", "lblInfo07"}};
    for (const char* name : {"frmStampaFat", "frmStampaDDT_Fronte", "frmStampaDDT_Retro"}) {
        for (const auto& block : blocks) {
            QList<QLabel*> lines;
            for (const char* line : block) {
                lines << control<QLabel>(name, line);
                ASSERT_NE(lines.back(), nullptr) << name << "." << line;
            }
            const auto fits = [&lines](const QFont& font) {
                for (const QLabel* line : lines) {
                    if (QFontMetricsF(font).horizontalAdvance(line->text()) > line->contentsRect().width())
                        return false;
                }
                return true;
            };
            const QFont drawn = lines.front()->font();
            const bool inPixels = drawn.pixelSize() > 0;
            const qreal pixels = inPixels ? drawn.pixelSize() : drawn.pointSizeF() * 96.0 / 72.0;
            QFont larger = drawn;
            if (inPixels)
                larger.setPixelSize(drawn.pixelSize() + 1);
            else
                larger.setPointSizeF((pixels + 1) * 72.0 / 96.0);
            EXPECT_TRUE(fits(drawn)) << name << "." << block.front();
            EXPECT_TRUE(pixels >= Expected(Line).pixels - 0.01 || !fits(larger))
                << name << "." << block.front() << ": drawn at " << pixels << " px where a larger size fits";
            EXPECT_LE(pixels, Expected(Line).pixels + 0.01) << name << "." << block.front();
            for (const QLabel* line : lines) {
                const DrawnFont own = Drawn(line);
                EXPECT_EQ(line->font(), drawn) << name << "." << line->objectName().toStdString();
                EXPECT_EQ(own.family, Expected(Line).family) << name << "." << line->objectName().toStdString();
                EXPECT_FALSE(own.bold) << name << "." << line->objectName().toStdString();
            }
        }
    }
}

// The cards share one window: a caption over a field looks the same on each of them.
class CardCaptions : public StartedProgram, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(CardCaptions, LookAsOnTheCustomerCard)
{
    const auto [windowName, captionName] = GetParam();
    auto* reference = control<QLabel>("frmClienti", "titCognome");
    auto* caption = control<QLabel>(windowName, captionName);
    ASSERT_TRUE(reference && caption);
    EXPECT_EQ(Drawn(caption), Drawn(reference));
    EXPECT_TRUE(Drawn(caption).bold);
    reference->ensurePolished();
    caption->ensurePolished();
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), reference->palette().color(QPalette::WindowText));
}

INSTANTIATE_TEST_SUITE_P(Cards, CardCaptions, ::testing::Values(
    std::pair{"frmMagazzino", "lblDescrizione"},
    std::pair{"frmScadenzario", "lblPagatore"},
    std::pair{"frmScadenzario", "lblGiorno"}));

// The status line of each card and document shows each of its hints whole: in its own font where
// the hint fits, else in a smaller size of it; a short hint after a long one is back in the line's
// own font.
TEST_F(PartFonts, EachHintShowsWholeOnItsStatusLine)
{
    for (const char* name : {"frmClienti", "frmMagazzino", "frmScadenzario", "frmDDT", "frmFattureXML"}) {
        auto* status = control<QLabel>(name, "panInfo");
        ASSERT_NE(status, nullptr);
        const QFont own = status->font();
        // The hints live in the window's status helper: the mouse entering a control writes its hint.
        for (QWidget* child : window(name)->findChildren<QWidget*>()) {
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(child, &enter);
            const QString shown = status->text();
            EXPECT_LE(QFontMetrics(status->font()).horizontalAdvance(shown), status->contentsRect().width())
                << name << "." << child->objectName().toStdString() << ": " << shown.toStdString();
            if (QFontMetrics(own).horizontalAdvance(shown) <= status->contentsRect().width()) {
                EXPECT_EQ(status->font(), own) << name << "." << child->objectName().toStdString();
            }
        }
    }
}

} // namespace
