// Every field a save's question may name is named as the clerk knows it on the card: no question
// shows a field's layout name.
#include "support/ui/PlatformDoubles.h"
#include "ui/widgets/FieldCaption.h"
#include "ui/customers/Clienti.h"
#include "ui/ddt/DDT.h"
#include "ui/invoice/FattureXML.h"
#include "ui/deadlines/Scadenzario.h"
#include "ui/invoice/InvoiceWindowsFixture.h"
#include "ui/warehouse/Magazzino.h"

#include "core/app/DocumentNumbering.h"
#include "core/app/GoodsLineMerge.h"
#include "core/common/GoodsLineBlock.h"
#include "core/customers/CustomerRecord.h"
#include "core/ddt/DdtArchive.h"
#include "core/invoice/InvoiceArchive.h"
#include "core/deadlines/DeadlineRecord.h"
#include "core/warehouse/ArticleCalculations.h"
#include "core/warehouse/ArticleRecord.h"

#include <QRegularExpression>
#include <memory>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

class FieldCaptions : public InvoiceWindowsTest {
protected:
    // The fields of `merge` the clerk enters (the worked-out ones are never asked about, a group's
    // are asked by the group's name) whose
    // caption on `window` is their layout name: a control's prefix, words run together or joined
    // by "_" ("memConsumo", "PercIva", "Prezzo_con_Iva"), which no caption on screen shows.
    static QStringList Unnamed(const QWidget& window, const RecordMerge& merge, const QStringList& carried = {})
    {
        QStringList unnamed;
        for (const FieldSpec& field : merge.layout->fields()) {
            if (std::find(merge.derived.begin(), merge.derived.end(), field.name) != merge.derived.end() ||
                carried.contains(field.name))
                continue;
            if (std::any_of(merge.groups.begin(), merge.groups.end(), [&](const MergeGroup& group) {
                    return std::find(group.fields.begin(), group.fields.end(), field.name) != group.fields.end();
                }))
                continue;
            static const QRegularExpression layoutName(QStringLiteral("^(lbl|mem|txt|chk|opt)[A-Z]|^\\S*([a-z][A-Z]|_)\\S*$"));
            if (layoutName.match(FieldCaption(&window, field.name)).hasMatch())
                unnamed.append(field.name);
        }
        return unnamed;
    }
};

TEST_F(FieldCaptions, EveryFieldOfTheCardsIsNamedByItsCaption)
{
    TfrmClienti customers;
    EXPECT_EQ(Unnamed(customers, {&CustomerRecord::Layout(), {}, {}, {}, {}}), QStringList());
    TfrmMagazzino articles;
    // The folder of the attachments goes with them, never typed.
    EXPECT_EQ(Unnamed(articles, ArticleRecordMerge(), {QStringLiteral("lblCartella"), QStringLiteral("lblCartellaDesc")}),
              QStringList());
    TfrmScadenzario diary;
    // The year is the year file's: a card of another year is another file's, never merged.
    EXPECT_EQ(Unnamed(diary, DeadlineRecordMerge(), {QStringLiteral("lblAnno")}), QStringList());
}

TEST_F(FieldCaptions, EveryFieldOfTheDocumentsIsNamedByItsCaption)
{
    const auto merge = [](const StoredDocuments& documents) {
        RecordMerge m{documents.layout, documents.groups, {}, {}, {}};
        AddGoodsLineMerge(m);
        return m;
    };
    TfrmFattureXML invoice;
    EXPECT_EQ(Unnamed(invoice, merge(InvoiceDocuments(QString()))), QStringList());
    TfrmDDT ddt;
    EXPECT_EQ(Unnamed(ddt, merge(DdtDocuments(QString()))), QStringList());
}

} // namespace
