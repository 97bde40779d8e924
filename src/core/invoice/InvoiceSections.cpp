/*
 * Describes the tabs of the invoice window in one constant table, shared by reference. Look-ups
 * compare the section kept in each row instead of using it as an index, so the rows are free to
 * follow the order on screen, while the picture suffix comes from the number of the enum value.
 */
#include "core/invoice/InvoiceSections.h"

#include "core/common/RecordLayout.h"

namespace tavorin {

const std::array<InvoiceSectionTab, 6>& InvoiceSectionTabs()
{
    static const std::array<InvoiceSectionTab, 6> tabs{{
        {InvoiceSection::Issuer, u"DITTA EMITTENTE",
         u"Visualizza la sezione relativa ai dati della ditta emittente.", u"txtDenominazioneDitta"},
        {InvoiceSection::Customer, u"DATI CLIENTE", u"Visualizza la sezione relativa ai dati del cliente.",
         u"txtDenominazioneCliente"},
        {InvoiceSection::Goods, u"BENI E SERVIZI", u"Visualizza la sezione relativa ai dati dei beni e servizi.",
         u"txtQuant01"},
        {InvoiceSection::OtherData, u"ALTRI DATI", u"Visualizza la sezione relativa ad altri dati facoltativi.",
         u"txtCausale"},
        {InvoiceSection::Summary, u"RIEPILOGO IMPORTI",
         u"Visualizza la sezione relativa al riepilogo degli importi.", u"btnRiepilogo"},
        {InvoiceSection::Xml, u"CREAZIONE XML", u"Visualizza la sezione relativa alla creazione del file XML.",
         u"btnControlloDati"},
    }};
    return tabs;
}

const InvoiceSectionTab& InvoiceSectionTabOf(InvoiceSection section)
{
    for (const InvoiceSectionTab& tab : InvoiceSectionTabs())
        if (tab.section == section)
            return tab;
    // Reached only for a section without a row: the issuer's tab is returned, so the reference is
    // always valid.
    return InvoiceSectionTabs().front();
}

// Renumbering the enum would change the picture names: the value 4 gives "04".
QString SectionSuffix(InvoiceSection section) { return LineSuffix(int(section)); }

} // namespace tavorin
