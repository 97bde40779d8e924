// Every window of the program shows its texts whole at the screen size the windows are laid out
// for: no caption, label, button or filled field is cut, in the fonts the windows draw with.
#include "AppFixture.h"
#include "ui/windows/Guida.h"

#include <QDir>
#include <QImage>
#include <QPixmap>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

class WholeTexts : public StartedProgram, public ::testing::WithParamInterface<const char*> {};

TEST_P(WholeTexts, NoTextOfTheWindowIsCutAt1366x768)
{
    QWidget* w = window(GetParam());
    ASSERT_NE(w, nullptr);
    // A window that opens maximised fills the screen; a fixed one keeps its size.
    if (w->minimumSize() != w->maximumSize())
        w->resize(1366, 768);
    w->ensurePolished();
    for (QWidget* child : w->findChildren<QWidget*>())
        child->ensurePolished();
    QCoreApplication::processEvents();
    // Drawing the window lays it out as showing it would, its layouts placing every control.
    const QImage picture = w->grab().toImage();
    const QString folder = qEnvironmentVariable("TAVORIN_GRAB_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(folder).filePath(QString::fromLatin1(GetParam()) + ".png")));
    }
    const QStringList cut = CutTexts(w);
    EXPECT_TRUE(cut.isEmpty()) << GetParam() << ":\n" << cut.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, WholeTexts, ::testing::Values(
    "frmPassword", "frmAvvio", "frmCambiaPassword", "frmCarta", "frmCodFisc", "frmGuida", "frmIban", "frmInfo",
    "frmLogo", "frmPartitaIva", "frmSplash", "frmDDT", "frmNumerazione", "frmCalendario", "frmImpEsenzioneIva",
    "frmTrovaDDT", "frmExpDDT", "frmImportaMagazzinoDDT", "frmTrovaClienti", "frmStampaDDT_Retro",
    "frmStampaDDT_Fronte", "frmMenuFattureXML", "frmAliquoteIva", "frmMenuRiepCosti", "frmRiepCosti",
    "frmStatistiche", "frmFattureXML", "frmImpTipoDocumento", "frmImpDivisa", "frmImpProvince",
    "frmImpRegimeFiscale", "frmImpStatoLiquidazione", "frmImpPaese", "frmNumerazioneXML", "frmAllegaCartella",
    "frmIstruzioni", "frmImportaMagazzino", "frmTrovaFattureXML", "frmSospese", "frmStampaFat", "frmExpFattureXML",
    "frmImpCondizioniPagamento", "frmImpModalitaPagamento", "frmImpSocioUnico", "frmClienti", "frmRicontatta",
    "frmExpClienti", "frmMagazzino", "frmGiacenza", "frmSottoscorta", "frmExpMagazzino", "frmTrovaMagazzino",
    "frmDatiPneumatici", "frmValoreTotale", "frmMenuRiepilogo", "frmRiepilogo", "frmScadenzario",
    "frmTrovaScadenzario", "frmExpScadenzario", "frmDaConfermare", "frmConfermati", "frmNonConfermati",
    "frmExpImminenti", "frmExpGiornaliere", "frmExpMensili"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The help window's title shows whole for the longest title a window gives it.
TEST_F(StartedProgram, TheHelpWindowShowsItsLongestTitleWhole)
{
    QStringList cut{QStringLiteral("not shown")};
    onModal([] { OpenHelpWindow(window("frmAvvio"), QStringLiteral("Riepilogo fatture emesse ed esportazione dati in "
                                                                  "Microsoft Excel."),
                                QStringLiteral("Testo.")); },
            [&](QWidget* help) {
                cut = CutTexts(help);
                help->close();
            });
    EXPECT_EQ(cut.join(QLatin1Char('\n')).toStdString(), "");
}

// A year typed into the diary or the chart shows whole in its large font, the caret after it.
TEST_F(StartedProgram, AYearShowsWholeWithTheCaretAfterIt)
{
    for (const char* name : {"frmScadenzario", "frmStatistiche"}) {
        auto* year = control<QLineEdit>(name, "txtAnno");
        ASSERT_NE(year, nullptr);
        year->setText(QStringLiteral("2026"));
        EXPECT_TRUE(DrawnWhole(year, Caret::After)) << name;
        EXPECT_GE(year->contentsRect().height(), QFontMetrics(year->font()).height()) << name;
    }
}

} // namespace
