/*
 * Supplies the fixed Italian help text of the diary of deadlines and appointments, as a title and
 * a list of paragraphs in reading order. Neither function keeps state or takes input, so they can
 * be called in any order and give the same text each time.
 */
#include "core/deadlines/DeadlineHelp.h"

namespace tavorin {

// The title stands apart from the paragraphs, so a caller that shows both has to put them together
// itself.
QString DiaryHelpTitle() { return QStringLiteral("Applicazione Scadenzario e appuntamenti."); }

// One list entry is one paragraph, eleven in all, as plain text without markup or line breaks;
// spacing and layout are left to the caller. The order leads from the purpose of the diary through
// entering and repeating a card to reminders, payments, lists, search and export.
QStringList DiaryHelpParagraphs()
{
    // Neighbouring literals inside one QStringLiteral are joined without a separator, so each
    // piece but the last ends in a blank: without it "gli " and "appuntamenti" would run together.
    // The accented letters require the source to be read in the encoding it is saved in. Button
    // and box names such as Nuovo, Salva, Duplica and Pagamento effettuato are written out by
    // hand, and so are the fields needed for a save: date and time, days of notice, contact name
    // and reason. Nothing ties them to the window, so a renamed button or a changed rule has to be
    // followed up here.
    return {
        QStringLiteral(
            "Lo Scadenzario consente di tenere sotto controllo le scadenze dei pagamenti e di altri eventi, nonché gli "
            "appuntamenti giornalieri, mensili o annuali con i propri contatti (fornitori, clienti e così via), con un "
            "avviso che segnala l'approssimarsi della data. Ogni scheda registra il nome del contatto, il comune di "
            "residenza, le questioni in sospeso, i numeri di telefono cellulare e preferenziale, l'operatore telefonico "
            "che compila la scheda, il luogo e la durata prevista dell'appuntamento, l'agente incaricato, la causale "
            "della scadenza e, per un pagamento, la modalità di pagamento, l'importo dovuto e gli estremi della "
            "ricevuta."),
        QStringLiteral("I dati del contatto possono essere importati dall'archivio dei clienti con il pulsante posto a "
                       "destra del campo del nome."),
        QStringLiteral("Per ogni giorno è possibile registrare un numero qualsiasi di scadenze o appuntamenti, che "
                       "vengono presentati in ordine di data e ora; per ciascuno si può indicare un proprio numero di "
                       "giorni di preavviso."),
        QStringLiteral("Per compilare una nuova scheda fare clic sul pulsante Nuovo, riempire i campi e premere Salva. "
                       "Per poter salvare una scheda occorre indicare almeno la data e l'ora, i giorni di preavviso, il "
                       "nome del contatto e la causale della scadenza."),
        QStringLiteral("Per le scadenze che si ripetono nel corso dell'anno, dopo aver salvato la prima scheda è "
                       "sufficiente premere Duplica: tutti i dati tranne la data e l'ora vengono riportati in una nuova "
                       "scheda, nella quale basta indicare giorno, mese e orario e premere Salva."),
        QStringLiteral("All'apertura dello Scadenzario un messaggio e un segnale acustico avvisano della presenza di "
                       "scadenze imminenti, il cui elenco si ottiene con il pulsante OK. Il calendario consente di "
                       "richiamare le scadenze del giorno o del mese selezionato."),
        QStringLiteral("La casella Appuntamento da confermare serve ad annotare gli appuntamenti in attesa di conferma; "
                       "il pulsante Da confermare ne presenta l'elenco con causale, data e ora, contatto, agente e "
                       "importo."),
        QStringLiteral("Per registrare un pagamento spuntare la casella Pagamento effettuato e salvare la scheda. Il "
                       "pulsante Da effettuare elenca tutti i pagamenti non ancora eseguiti, scaduti o no: per "
                       "aggiornarne uno è sufficiente trovare la scheda con Trova indicando il nome del contatto, "
                       "richiamarla con un doppio clic, spuntare la casella e salvare."),
        QStringLiteral("Gli elenchi seguono l'ordine cronologico, qualunque sia l'ordine di inserimento delle schede. Il "
                       "pulsante Effettuati mostra lo storico dei pagamenti eseguiti, utile da stampare alla fine "
                       "dell'anno; il campo della causale permette di distinguere i pagamenti in entrata da quelli in "
                       "uscita."),
        QStringLiteral("La ricerca avanzata consente di combinare più criteri, ad esempio un mese e un contatto."),
        QStringLiteral("Il pulsante Esporta archivio esporta tutte le scadenze presenti in archivio in un foglio di "
                       "lavoro di Microsoft Excel."),
    };
}

} // namespace tavorin
