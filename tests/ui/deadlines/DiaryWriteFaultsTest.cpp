// The diary on a full disk, with an I/O error and in a read-only folder: every file call of a
// card save into the year file and of each export fails in turn, and the clerk's files are never
// half written nor the failure told as success.
#include "DiaryFixture.h"
#include "support/ui/RecordWindowWriteFaults.h"

#include "ui/deadlines/ExpGiornaliere.h"
#include "ui/deadlines/ExpImminenti.h"
#include "ui/deadlines/ExpMensili.h"
#include "ui/deadlines/ExpScadenzario.h"

#include <QCalendarWidget>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

using namespace tavorin;
using namespace tavorin::testing;

class DiaryWriteFaults : public DiaryTest {
protected:
    // The year's two deadlines and an old copy of every export; the card of 2024 on screen afresh,
    // filled for a save.
    RecordWindow record()
    {
        const Record first = MakeDeadline(QStringLiteral("12/03/2024"), QStringLiteral("10:30"), QStringLiteral("2"));
        const Record second = MakeDeadline(QStringLiteral("10/03/2024"), QStringLiteral("18:00"));
        return {.folder = DataFolder::path(),
                .files = {{"2024.sca", first.bytes() + second.bytes()},
                          {"Scadenze_e_Appuntamenti.xls", "old export"},
                          {"Scadenze_Imminenti.xls", "old export"},
                          {"Scadenze_Giornaliere.xls", "old export"},
                          {"Scadenze_Mensili.xls", "old export"}},
                .open = [this] { openAfresh(); },
                .window = [this] { return diary.get(); },
                .fields = {{"txtGiorno", "05"},
                           {"txtMese", "Marzo"},
                           {"txtOreApp", "09"},
                           {"txtMinutiApp", "30"},
                           {"txtAvviso", "3"},
                           {"txtPagatore", "Bianchi Anna"},
                           {"txtDettagli", "Tagliando"}},
                .file = QStringLiteral("2024.sca"),
                .saved = {QStringLiteral("La scheda corrente è stata salvata in archivio."),
                          QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")},
                .exports = {exportOf<TfrmExpScadenzario>("Archive"), exportOf<TfrmExpImminenti>("Imminent"),
                            exportOf<TfrmExpGiornaliere>("Day"), exportOf<TfrmExpMensili>("Month")}};
    }
    // The diary on screen afresh on 2024.
    void openAfresh()
    {
        diary->close();
        openYear("2024");
    }
    // An export of the diary, from the card of 2024 with 12 March chosen.
    template <typename Window>
    NamedWindow exportOf(const char* name)
    {
        return {name, [this] {
                    openAfresh();
                    control<QCalendarWidget>("calAppuntamenti")->setSelectedDate(QDate(2024, 3, 12));
                    return std::make_unique<Window>(diary.get());
                }};
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(DiaryWriteFaults, RecordWindowWriteFaults, DiaryWriteFaults);

