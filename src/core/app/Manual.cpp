/*
 * Holds the user manual as one numbered run of Italian paragraphs and hands out stretches of it:
 * the whole text, the help of one application, or a table saying where each chapter lies.
 * Paragraphs are asked for by number, counted from 1 with both ends included, and one function
 * limits the range, decodes the texts and has the contact addresses filled in. Nothing is cached
 * or changed between calls, so they can come in any order. The numbers tie the texts, the help
 * ranges and the chapter table together: adding, removing or moving a paragraph shifts the ones
 * after it, and the ranges have to follow.
 */
#include "core/app/Manual.h"

#include "core/app/Contacts.h"

namespace tavorin {

namespace {

// One entry a paragraph, in the order of the manual. {PORTALE}, {EMAIL} and {SITO} stand for the
// addresses of Contacts.h.
const char* const Paragraphs[] = {
    // Presentazione
    /* 1 */
    "Tavorin riunisce in un solo programma le applicazioni che servono ogni giorno a una piccola impresa: "
    "l'emissione delle fatture elettroniche B2B in formato XML, i documenti di trasporto (DDT), l'anagrafica "
    "dei clienti, il magazzino di prodotti e servizi con l'inventario e lo scadenzario di scadenze e "
    "appuntamenti. Le applicazioni sono collegate tra loro: i dati dei clienti e degli articoli si importano "
    "nelle fatture, nei DDT e nelle scadenze senza doverli riscrivere.",

    // Anagrafica Clienti
    /* 2 */
    "L'Anagrafica Clienti è la fonte rapida dei dati con cui compilare fatture, DDT e scadenze, ed è anche una "
    "rubrica elettronica completa: da ogni scheda si può scrivere un'e-mail al cliente e controllare la "
    "validità del codice fiscale, della partita IVA, del numero di carta di credito e dell'IBAN. Nel campo "
    "\"Prodotti e servizi di interesse\" si possono annotare i prodotti e i servizi che il cliente acquista più "
    "spesso.",
    /* 3 */
    "Ogni scheda cliente raccoglie cognome e nome, sesso, data e comune di nascita, denominazione della ditta, "
    "residenza (via e numero civico, comune, CAP e provincia), il Codice Destinatario attribuito dal Sistema di "
    "Interscambio per ricevere le fatture elettroniche, i telefoni di casa, dell'ufficio e cellulare, il "
    "telefono preferenziale, l'indirizzo e-mail e l'indirizzo PEC, il codice fiscale, la partita IVA, il "
    "numero della carta di credito con la sua scadenza e l'IBAN del conto bancario.",
    /* 4 */
    "La scheda registra anche gli estremi di un documento di riconoscimento (tipo, numero, ente, data di "
    "rilascio e di scadenza), le questioni in sospeso e, nel campo Note, ogni altra informazione utile sul "
    "cliente.",
    /* 5 */
    "Per inserire un nuovo cliente premere Nuovo, compilare i campi e premere Salva: cognome e nome sono "
    "obbligatori. Per modificare una scheda, richiamarla con le frecce di scorrimento (prima, precedente, "
    "successiva, ultima) oppure con Trova, cambiare i dati e premere di nuovo Salva. Il numero tra le frecce "
    "indica la posizione della scheda in archivio; una scheda nuova, non ancora salvata, non ha numero.",
    /* 6 */
    "Le questioni ancora aperte con il cliente si annotano nel campo \"Questioni in sospeso\". Spuntando la "
    "casella \"Da ricontattare\" e salvando la scheda, il cliente entra nell'elenco dei clienti da richiamare, "
    "che si apre con il pulsante \"Da ricontattare\": per ogni cliente mostra il telefono preferenziale, il "
    "comune e le questioni in sospeso, e con un doppio clic su una voce se ne richiama la scheda.",
    /* 7 */
    "Duplica serve a registrare più schede con dati molto simili, per esempio i familiari di un cliente già in "
    "archivio: richiamare la scheda salvata, premere Duplica, cambiare i dati che differiscono e premere Salva. "
    "Viene aggiunta una nuova scheda e quella di partenza resta com'era.",
    /* 8 */
    "Trova apre la ricerca: si scrivono una o più parole, anche parziali, in uno o più campi insieme e si "
    "preme Cerca. Sono elencate le schede che contengono tutte le parole indicate, senza distinzione tra "
    "maiuscole e minuscole: per esempio tutti i clienti interessati a un certo prodotto, quelli che abitano "
    "nello stesso comune o quelli con una certa questione in sospeso. Con tutti i campi vuoti si ottiene "
    "l'elenco completo; un doppio clic su una voce ne richiama la scheda.",
    /* 9 */
    "Allega file collega alla scheda fino a tre file di qualsiasi tipo, per esempio la scansione del documento "
    "di riconoscimento, ciascuno con una breve descrizione. I file restano nelle loro cartelle: la scheda ne "
    "ricorda il percorso e il pulsante Apri li apre in qualsiasi momento con il programma predefinito. Gli "
    "allegati si registrano quando si salva la scheda.",
    /* 10 */
    "I pulsanti accanto ai campi controllano il codice fiscale, il numero della carta di credito, la partita "
    "IVA e l'IBAN; per una partita IVA corretta viene indicato anche l'ufficio provinciale che l'ha "
    "attribuita. Un codice di sole cifre scritto nel campo del codice fiscale viene controllato come partita "
    "IVA. Il pulsante accanto al campo E-mail apre il programma di posta con un nuovo messaggio già indirizzato "
    "al cliente.",
    /* 11 */
    "Stampa stampa la scheda mostrata, Anteprima la fa vedere prima della stampa e Crea PDF la salva nel file "
    "Cliente.pdf nella cartella del programma. Esporta archivio scrive tutte le schede in un file per fogli "
    "di calcolo (Clienti.xls), che al termine si può aprire subito.",

    // Magazzino Prodotti e Servizi
    /* 12 */
    "Il Magazzino Prodotti e Servizi cataloga gli articoli dell'azienda e anche i servizi, descritti in modo "
    "da poterli importare nelle righe dei DDT e delle fatture elettroniche senza riscriverli. Tiene la "
    "giacenza di ciascun articolo e fornisce l'elenco della merce in esaurimento.",
    /* 13 */
    "Per un nuovo articolo premere Nuovo, compilare la scheda e premere Salva: il codice articolo e la "
    "descrizione in fattura sono obbligatori. Una scheda salvata si richiama con Trova o con le frecce di "
    "scorrimento (prima, precedente, successiva, ultima), si modifica e si salva di nuovo.",
    /* 14 */
    "Duplica prepara una nuova scheda con i dati di quella mostrata, allegati esclusi: è comodo per gli "
    "articoli che hanno molto in comune, come le diverse misure di uno stesso modello. Si cambiano i dati che "
    "differiscono e si preme Salva; la scheda di partenza resta com'era.",
    /* 15 */
    "La scheda articolo raccoglie codice, tipologia, marca, modello, accessori, la descrizione da riportare "
    "in fattura, il fornitore con il suo telefono, data e documento di acquisto, modalità di ordine della "
    "merce, costo, valore, prezzo senza e con IVA, aliquota IVA, collocazione in magazzino, giacenza, soglia "
    "di sottoscorta e note. Il pulsante \"Altre informazioni\" registra altezza, larghezza, lunghezza e data di "
    "scadenza: si compilano, si preme \"Applica e chiudi\" e poi Salva.",
    /* 16 */
    "La giacenza è la quantità disponibile in magazzino. I pulsanti + e - aprono la finestra di "
    "aggiornamento: si indica la quantità da aggiungere o da sottrarre, \"Calcola totale\" mostra la nuova "
    "giacenza e \"Applica e chiudi\" la riporta nella scheda, che va poi salvata. La giacenza si riduce anche "
    "quando un articolo viene importato in un DDT o in una fattura con \"Importa articolo e aggiorna "
    "giacenza\".",
    /* 17 */
    "Calcola ricava il prezzo con IVA dal prezzo senza IVA e dall'aliquota; Scorpora fa il contrario e ricava "
    "il prezzo senza IVA da quello comprensivo di IVA; \"Calcola valore\" calcola il valore della merce "
    "moltiplicando il costo per la giacenza. Quando si salva, il prezzo con IVA e il valore vengono "
    "ricalcolati, così la scheda resta sempre coerente.",
    /* 18 */
    "Nel campo \"Avviso sottoscorta\" si indica il numero di pezzi sotto il quale la merce va riordinata. Il "
    "pulsante Sottoscorta elenca gli articoli la cui giacenza è scesa a quel numero o al di sotto: è la lista "
    "dei materiali in esaurimento, che si può stampare; un doppio clic su una voce ne richiama la scheda.",
    /* 19 */
    "Il campo Note accoglie qualsiasi informazione sull'articolo e serve anche come chiave di ricerca: le "
    "parole scritte qui si ritrovano con Trova.",
    /* 20 */
    "La ricerca accetta chiavi parziali in uno o più campi insieme ed elenca gli articoli che le contengono "
    "tutte. Nell'elenco dei risultati si può cercare una parola con Trova, l'elenco si può stampare e un "
    "doppio clic su una voce apre la scheda dell'articolo.",
    /* 21 */
    "Il pulsante Inventario elenca gli articoli che hanno un valore, con codice, descrizione, costo, giacenza "
    "e valore, e mostra in fondo il valore totale della merce in magazzino. Anche questo elenco si può "
    "stampare e un doppio clic su una voce ne richiama la scheda.",
    /* 22 */
    "Anche a ogni articolo si possono allegare fino a tre file, come schede tecniche, fotografie o "
    "certificati, ciascuno con una descrizione, da aprire in qualsiasi momento con il pulsante Apri.",
    /* 23 */
    "Stampa stampa la scheda dell'articolo mostrata e Crea PDF la salva nel file Articolo.pdf nella cartella "
    "del programma; Esporta archivio scrive l'intero magazzino in un file per fogli di calcolo "
    "(Magazzino.xls).",

    // Inventario Merce
    /* 24 */
    "L'Inventario Merce, dal menu principale, calcola l'inventario di tutti gli articoli oppure di una sola "
    "tipologia: si scrive la tipologia nel campo e si preme Visualizza. Lasciando il campo vuoto si ottiene "
    "l'inventario di tutto il magazzino. Basta anche una parte del nome della tipologia, senza distinzione "
    "tra maiuscole e minuscole.",
    /* 25 */
    "Per ogni articolo l'inventario mostra il codice, la marca e il modello, il costo, la giacenza e il valore "
    "(costo per giacenza); in fondo compare il capitale totale in magazzino, cioè la somma dei valori.",
    /* 26 */
    "Il campo Tipologia della scheda articolo raggruppa gli articoli per gli inventari parziali: in tutte le "
    "schede che devono far parte dello stesso gruppo va scritto lo stesso testo, per esempio \"Pneumatici "
    "estivi\".",
    /* 27 */
    "\"Stampa inventario\" stampa l'elenco mostrato, con il valore totale in fondo.",

    // Scadenze e Appuntamenti
    /* 28 */
    "Lo Scadenzario registra scadenze e appuntamenti. Ogni scheda riporta data e ora, i giorni di preavviso, "
    "il contatto con codice fiscale, comune di residenza, telefoni e operatore telefonico, il luogo e la durata "
    "prevista dell'appuntamento, l'agente incaricato, la causale, la modalità di pagamento, l'importo in euro, "
    "gli estremi della ricevuta e le note. Le schede sono raccolte in un archivio per ogni anno solare: si "
    "indica l'anno e si preme Apri.",
    /* 29 */
    "I dati del contatto si importano dall'Anagrafica Clienti con il pulsante accanto al nome: si cerca il "
    "cliente e un doppio clic ne copia i dati nella scheda.",
    /* 30 */
    "Per ogni giorno si possono registrare quante scadenze si vuole; negli elenchi del giorno, del mese e delle "
    "scadenze imminenti compaiono in ordine di data e ora. Ogni scadenza ha i suoi giorni di preavviso, che "
    "stabiliscono da quando viene segnalata come imminente.",
    /* 31 */
    "Per una nuova scadenza premere Nuovo, compilare la scheda e premere Salva. Sono obbligatori la data "
    "(giorno e mese, scelti dagli elenchi), l'ora, i giorni di preavviso, il contatto e la causale; una data "
    "che non esiste, come il 30 febbraio, non viene accettata.",
    /* 32 */
    "Duplica copia in una nuova scheda tutti i dati tranne la data e l'ora: è il modo più rapido per le "
    "scadenze che si ripetono, come una rata mensile. Si scelgono la nuova data e l'ora e si preme Salva.",
    /* 33 */
    "Ogni volta che si apre lo Scadenzario, Tavorin controlla le scadenze imminenti, comprese quelle dei "
    "primi giorni dell'anno successivo: se ce ne sono compare l'avviso \"Ci sono scadenze\" con un segnale "
    "sonoro, e il pulsante OK ne apre l'elenco. Dal calendario si sceglie una data e i pulsanti \"Scadenze del "
    "giorno\" e \"Scadenze del mese\" mostrano le scadenze di quel giorno o di quel mese.",
    /* 34 */
    "Spuntando \"Appuntamento da confermare\" la scadenza entra nell'elenco degli appuntamenti da confermare, "
    "che si apre con il pulsante \"Da confermare\". Quando l'appuntamento è confermato si toglie la spunta e "
    "si salva la scheda.",
    /* 35 */
    "La casella \"Pagamento effettuato\" segna un pagamento come eseguito. Il pulsante \"Da effettuare\" elenca "
    "i pagamenti ancora da fare: per aggiornarne uno lo si trova nell'elenco, anche con Trova, lo si "
    "richiama con un doppio clic, si spunta \"Pagamento effettuato\", si scrivono gli estremi della ricevuta e "
    "si salva.",
    /* 36 */
    "Le schede restano in archivio nell'ordine in cui sono state salvate e si scorrono con le frecce; gli "
    "elenchi del giorno, del mese e delle scadenze imminenti le ordinano per data e ora. Il pulsante "
    "Effettuati elenca i pagamenti già eseguiti.",
    /* 37 */
    "Trova cerca nell'archivio dell'anno aperto con uno o più filtri insieme, per esempio tutte le scadenze di "
    "un contatto, di un agente o con una certa causale; l'elenco dei risultati si può stampare e un doppio "
    "clic su una voce la richiama nella scheda.",
    /* 38 */
    "Esporta archivio scrive tutte le scadenze e gli appuntamenti dell'anno aperto in un file per fogli di "
    "calcolo (Scadenze_e_Appuntamenti.xls); anche gli elenchi del giorno, del mese e delle scadenze imminenti "
    "si possono esportare.",

    // Documenti di Trasporto
    /* 39 */
    "L'Archivio Documenti di Trasporto permette di compilare, numerare, archiviare e stampare i DDT da "
    "consegnare ai clienti insieme alla merce.",
    /* 40 */
    "Il DDT, che ha preso il posto della vecchia bolla di accompagnamento, accompagna i beni in viaggio. "
    "Tavorin ne cura la numerazione progressiva, importa le merci dal magazzino, aggiornando o no la "
    "giacenza, e i dati del cliente dall'anagrafica. Oltre ai dati di venditore, acquirente e merci, il "
    "documento riporta il vettore, il luogo di destinazione, la causale del trasporto, il porto (franco o "
    "assegnato), l'aspetto esteriore dei beni, data e ora di inizio del trasporto e di consegna e, in calce, "
    "gli spazi per le firme del vettore e del destinatario.",
    /* 41 */
    "Un DDT può diventare una fattura: nella finestra della fattura elettronica il pulsante con la freccia "
    "obliqua apre la ricerca dei DDT e, scelto un documento, ne importa le righe dei beni e i totali.",
    /* 42 */
    "Per un nuovo DDT premere Nuovo, che assegna numero e data, compilare il documento e premere Salva; per "
    "modificarne uno lo si richiama, si cambiano i dati e si salva. I dati dell'acquirente si importano "
    "dall'anagrafica clienti con il pulsante accanto alla denominazione. I dati del venditore, di solito "
    "sempre gli stessi, restano memorizzati quando si chiude la finestra.",
    /* 43 */
    "Il DDT può riportare i riferimenti dell'ordine, il numero dei colli, il peso, le persone a bordo, il "
    "prezzo totale, l'acconto e il saldo, e un campo Note le cui parole servono anche da chiave di ricerca. "
    "Il retro del documento riporta l'elenco dettagliato dei beni o servizi.",
    /* 44 */
    "Ci sono campi per i dati del venditore, per quelli dell'acquirente (telefono preferenziale, codice "
    "fiscale, indirizzo e luogo di consegna con interno, piano e scala), per il termine di consegna concordato "
    "e per le condizioni di pagamento.",
    /* 45 */
    "La stampa occupa i due lati di un foglio A4: il pulsante del fronte stampa i dati del cliente e del "
    "trasporto, quello del retro l'elenco dettagliato dei beni e servizi con i totali. Si stampa ciò che la "
    "finestra mostra, anche prima di salvare.",
    /* 46 */
    "Il pulsante \"N.\" imposta il numero da cui parte la numerazione automatica dei DDT; per sfruttarla "
    "bisogna premere Nuovo prima di compilare il documento. I file legati a un trasporto, come la copia "
    "firmata del DDT, si possono allegare con Allega file alla fattura corrispondente o alla scheda del "
    "cliente.",
    /* 47 */
    "Trova cerca un DDT archiviato con uno o più filtri, per esempio i documenti di una certa data o quelli "
    "che riportano un certo articolo; un doppio clic su una voce lo riapre nella finestra.",
    /* 48 */
    "Esporta archivio scrive i dati di tutti i DDT in un file per fogli di calcolo (DDT.xls).",

    // Fatture elettroniche
    /* 49 */
    "L'applicazione Gestione Fatture XML di Tavorin emette fatture elettroniche per la cessione di beni e la "
    "prestazione di servizi tra imprese o professionisti titolari di partita IVA (B2B) e verso consumatori "
    "privi di partita IVA (B2C), e riepiloga gli incassi percepiti.",
    /* 50 */
    "La fattura elettronica è un file XML che si trasmette al Sistema di Interscambio (SdI) attraverso il "
    "portale Fatture e Corrispettivi dell'Agenzia delle Entrate ({PORTALE}). Lo SdI controlla che il file "
    "contenga i dati obbligatori e l'indirizzo telematico del destinatario, cioè il Codice Destinatario o la "
    "PEC. Il portale offre anche, gratuitamente, la conservazione a norma delle fatture.",
    /* 51 */
    "Lo SdI verifica inoltre la partita IVA o il codice fiscale del fornitore e del cliente, recapita la "
    "fattura al destinatario e restituisce a chi l'ha trasmessa una ricevuta di consegna con la data e l'ora "
    "del recapito.",
    /* 52 */
    "Il collegamento \"Impostazione aliquote IVA\" del menu delle fatture apre la finestra delle tre aliquote "
    "IVA proposte su ogni riga della fattura e del DDT e sulla scheda articolo. Ogni aliquota si scrive con "
    "due decimali dopo la virgola (per esempio 22,00); per i beni e servizi esenti non occorre indicare "
    "alcun valore. \"Applica e chiudi\" salva le aliquote.",
    /* 53 */
    "\"Crea / Modifica Fattura Elettronica\" apre la finestra della fattura. Il pulsante Nuovo prepara una "
    "fattura vuota con la data di oggi e un numero di cinque cifre, che si può cambiare: 00001 quando "
    "l'archivio è vuoto, poi il successivo a ogni fattura salvata. Per partire da un numero più alto, per "
    "esempio se nell'anno si sono già emesse fatture in altro modo, si usa il pulsante \"N\" prima di premere "
    "Nuovo.",
    /* 54 */
    "Accanto al numero si indicano il tipo di documento (fattura, acconto o anticipo su fattura, acconto o "
    "anticipo su parcella, nota di credito, nota di debito, parcella), la data di emissione e la divisa, "
    "scelti dagli elenchi che si aprono con i rispettivi pulsanti; una nuova fattura propone \"TD01 - "
    "Fattura\" in euro.",
    /* 55 */
    "La sezione 01 DITTA EMITTENTE contiene i dati di chi emette la fattura: la denominazione della ditta "
    "oppure cognome e nome del titolare, con la scelta \"Inserisci in XML\" sotto il campo che stabilisce quale "
    "dei due entra nel file (la denominazione va comunque compilata: se non esiste, vi si ripetono cognome e "
    "nome); partita IVA e codice fiscale con i pulsanti di controllo; il regime fiscale e la sede (indirizzo, "
    "comune, CAP e provincia), obbligatori; facoltativi il telefono, l'e-mail, l'ufficio e il numero REA, il "
    "capitale sociale, il socio unico e lo stato di liquidazione. Questi dati restano memorizzati da una "
    "fattura all'altra.",
    /* 56 */
    "Il pulsante del logo carica il logo della ditta emittente, che compare sulla copia cartacea della "
    "fattura. La copia su carta è soltanto un documento di sintesi: la fattura vera e propria è il file XML "
    "trasmesso allo SdI.",
    /* 57 */
    "La sezione 02 DATI CLIENTE contiene i dati del cliente: la denominazione della ditta oppure cognome e "
    "nome, con la casella \"Inserisci in XML\" sotto il campo che sceglie quale dei due entra nel file. Il "
    "pulsante accanto alla denominazione importa i dati dall'Anagrafica Clienti. La denominazione va "
    "comunque compilata: per un privato vi si ripetono cognome e nome.",
    /* 58 */
    "Il campo \"Partita IVA italiana / ID fiscale estero\" può restare vuoto quando è indicato il codice "
    "fiscale del cliente, come per i privati; se mancano entrambi, lo SdI scarta il file. Per un cliente "
    "residente in Italia vi si scrive la partita IVA di 11 cifre; per un cliente non residente il suo "
    "identificativo fiscale estero, scegliendo il paese nel campo Paese.",
    /* 59 */
    "Il Codice Destinatario, di sette caratteri, è comunicato dal cliente e indica il canale telematico su cui "
    "riceve le fatture. Se il cliente riceve tramite PEC si scrive 0000000 e si indica l'indirizzo PEC nel suo "
    "campo, spuntando \"Inserisci in XML\" sotto di esso; se non si conosce alcun indirizzo telematico, per "
    "esempio per un privato, si scrive soltanto 0000000. Per i clienti non residenti in Italia il codice è "
    "XXXXXXX. Il pulsante informazioni accanto al campo riassume queste regole.",
    /* 60 */
    "Con il solo codice 0000000 la fattura non viene recapitata, ma messa a disposizione del cliente "
    "nell'area riservata del portale dell'Agenzia delle Entrate: per questo chi la emette deve consegnargliene "
    "una copia, su carta o per e-mail, avvisandolo che l'originale si trova nella sua area riservata.",
    /* 61 */
    "L'indirizzo della sede o della residenza del cliente, il comune, il CAP e la sigla della provincia sono "
    "obbligatori.",
    /* 62 */
    "La sezione 03 BENI E SERVIZI accoglie fino a 50 righe, dieci per pagina, che si scorrono con \"Avanti "
    ">>\" e \"<< Indietro\". Per ogni riga si indicano la quantità, la descrizione, il prezzo unitario, l'eventuale "
    "sconto in percentuale e l'aliquota IVA oppure, con aliquota zero, il codice della natura "
    "dell'operazione (da N1 a N7, scelto dall'elenco). Tavorin calcola l'imponibile e il totale di ogni riga; "
    "\"Calcola Totale Fattura >>\" calcola il totale del documento.",
    /* 63 */
    "Il pulsante accanto a ogni descrizione importa nella riga un articolo del magazzino (descrizione, prezzo "
    "e aliquota): con \"Importa articolo e aggiorna giacenza\" la quantità indicata viene scaricata dal "
    "magazzino, con \"Importa articolo senza aggiornare giacenza\" il magazzino resta invariato. Il pulsante "
    "con la freccia obliqua, nella barra in alto, importa invece tutte le righe e i totali di un DDT "
    "archiviato.",
    /* 64 */
    "La sezione 06 ALTRI DATI contiene la causale della fattura; i dati del pagamento: il beneficiario, se "
    "diverso dalla ditta emittente, e condizioni, modalità e importo, che vanno indicati tutti quando si "
    "compila il pagamento, con l'IBAN di 27 caratteri solo per il bonifico bancario e il pulsante per "
    "controllarlo; numero e data dell'eventuale DDT; l'importo del bollo virtuale, per esempio sulle fatture "
    "del regime forfettario; le annotazioni personali, che non entrano mai nel file XML ma servono per la "
    "ricerca.",
    /* 65 */
    "La sezione 04 RIEPILOGO IMPORTI riassume imponibile e imposta per ogni aliquota IVA e per ogni natura, "
    "con i totali del documento. Per ogni aliquota si sceglie l'esigibilità dell'IVA (immediata, differita o "
    "scissione dei pagamenti) e per ogni riga si può indicare un riferimento normativo, per esempio "
    "l'articolo di legge di un'esenzione. Il pulsante \"CALCOLA  >>\" controlla tutti i campi della fattura e, "
    "se sono in ordine, calcola il riepilogo; altrimenti indica il primo dato mancante o errato.",
    /* 66 */
    "La sezione 05 CREAZIONE XML contiene il codice fiscale del soggetto trasmittente e il progressivo di "
    "invio di cinque caratteri: all'apertura della sezione vengono compilati con il codice fiscale della "
    "ditta emittente e con le ultime cinque cifre del numero della fattura.",
    /* 67 */
    "\"Controlla dati inseriti\" ripete i controlli della fattura insieme a quelli dei dati di trasmissione e, "
    "se tutto è in ordine, abilita \"Crea file XML\", che salva il file nella cartella scelta. Il nome del file "
    "è generato da Tavorin (IT, il codice fiscale del trasmittente, il trattino basso, il progressivo di invio "
    "e .xml) e non va cambiato.",
    /* 68 */
    "\"Trasmetti Fattura Elettronica\" apre nel browser il portale Fatture e Corrispettivi dell'Agenzia delle "
    "Entrate, dove, dopo l'accesso, si carica il file XML creato per trasmetterlo allo SdI.",
    /* 69 */
    "Salva registra la fattura in archivio; la casella \"Saldata\", in basso a destra, indica che la fattura è "
    "stata pagata. Per modificare una fattura archiviata la si richiama con le frecce (prima, precedente, "
    "successiva, ultima) o con Trova, si cambiano i dati e si salva: la fattura viene aggiornata, non "
    "duplicata.",
    /* 70 */
    "Trova cerca le fatture con chiavi parziali in uno o più campi insieme: numero, data, denominazione, "
    "cognome e nome del cliente, Codice Destinatario, partita IVA, codice fiscale, causale e annotazioni "
    "personali. L'elenco dei risultati si può stampare e un doppio clic su una voce riapre la fattura.",
    /* 71 */
    "Il pulsante delle fatture da saldare elenca le fatture non ancora segnate come saldate; un doppio clic "
    "su una voce richiama la fattura, dove si può spuntare \"Saldata\" e salvare.",
    /* 72 */
    "Allega file collega alla fattura fino a tre file, per esempio il file XML trasmesso e le ricevute dello "
    "SdI, ciascuno con una descrizione; gli allegati si registrano quando si salva la fattura.",
    /* 73 */
    "Stampa produce, per una fattura salvata, un documento di sintesi di due pagine: nella prima il logo e i "
    "dati del documento, della ditta emittente, del cliente e del pagamento, nella seconda le righe dei beni "
    "e servizi con i totali. La stampa non ha valore fiscale: la fattura valida è quella elettronica.",
    /* 74 */
    "Esporta elenca le fatture emesse in un intervallo di date qualsiasi, anche più lungo di un anno, e le "
    "scrive in un file per fogli di calcolo (Riepilogo_Fatture.xls).",
    /* 75 */
    "La fattura si trasmette allo SdI caricando il file sul portale Fatture e Corrispettivi oppure inviandolo "
    "come allegato di un messaggio PEC all'indirizzo del Sistema di Interscambio (sdi01@pec.fatturapa.it per "
    "il primo invio): nella risposta lo SdI comunica l'indirizzo PEC da usare per gli invii successivi.",
    /* 76 */
    "Una fattura che non passa attraverso lo SdI si considera non emessa. Se lo SdI la scarta, la si corregge "
    "e la si trasmette di nuovo, di norma entro cinque giorni dalla notifica di scarto, con la stessa data e "
    "lo stesso numero.",
    /* 77 */
    "Le fatture tra privati, cioè tra imprese, professionisti e consumatori, possono essere trasmesse senza "
    "firma digitale; se il file è firmato, lo SdI verifica la validità del certificato di firma.",

    // Riepilogo incassi percepiti
    /* 78 */
    "Il Riepilogo incassi percepiti elenca le fatture emesse in un periodo a scelta dell'anno indicato; la "
    "ricerca si può restringere al codice fiscale di un cliente e alla descrizione del bene o servizio "
    "riportata nella linea 1.",
    /* 79 */
    "Si apre con il pulsante \"Mostra riepilogo incassi percepiti\" del menu delle fatture: si indicano "
    "l'anno e, se si vuole, il codice fiscale del cliente e la descrizione della linea 1, si scelgono dagli "
    "elenchi il giorno e il mese di inizio e di fine dell'intervallo e si preme \"Visualizza riepilogo\".",
    /* 80 */
    "Il riepilogo mostra per ogni fattura il numero, la data di emissione, la denominazione della ditta "
    "cliente, il codice fiscale, la descrizione del bene o servizio e il totale fatturato; in fondo compare "
    "il totale degli incassi dell'intervallo.",
    /* 81 */
    "Lasciando vuoti i campi di ricerca si ottengono tutti gli incassi dell'intervallo; \"Stampa riepilogo\" "
    "stampa l'elenco su carta.",

    // Grafici statistici fatturato
    /* 82 */
    "I Grafici statistici fatturato mostrano gli incassi di ogni mese di un anno solare, calcolati dalle "
    "fatture emesse, come grafico a torta o a barre tridimensionali; gli importi sono al lordo dell'IVA e "
    "arrotondati all'euro.",
    /* 83 */
    "Dal menu delle fatture si fa clic su \"Grafici statistici fatturato\", si indica l'anno e si preme Apri: "
    "si apre la finestra del grafico.",
    /* 84 */
    "Il grafico a barre mostra dodici barre tridimensionali, una per mese; \"Visualizza grafico a torta\" passa "
    "alla torta e \"Visualizza grafico a barre\" torna alle barre.",
    /* 85 */
    "\"Stampa grafico\" stampa il grafico mostrato con gli importi di ciascun mese.",

    // Informazioni generali
    /* 86 */
    "Ogni archivio (clienti, magazzino, scadenze, DDT e fatture) si può esportare in un file per fogli di "
    "calcolo in formato XLS, che si apre con Microsoft Excel, LibreOffice Calc o qualsiasi altro programma "
    "in grado di leggere questo formato. I file esportati si trovano nella cartella del programma.",
    /* 87 */
    "Tavorin può funzionare in una rete locale: se la cartella del programma si trova su un disco condiviso e "
    "ogni postazione avvia il programma da lì, tutte lavorano sugli stessi archivi.",
    /* 88 */
    "L'accesso al programma è protetto da una password, che si può cambiare in qualsiasi momento con il "
    "pulsante \"Cambia Password\" della finestra di accesso. Per il primo accesso dopo ogni installazione si "
    "usa la password prugnolavorosa, scritta senza virgolette; maiuscole e minuscole sono indifferenti.",
    /* 89 */
    "Tavorin funziona anche da una chiavetta USB: il programma e tutti i suoi archivi stanno nella stessa "
    "cartella, perciò copiarla è anche il modo più rapido per fare una copia di sicurezza di tutti i dati.",
    /* 90 */
    "In sintesi, Tavorin è lo strumento per le aziende che emettono documenti di trasporto e fatture "
    "elettroniche con una o più aliquote IVA, che vogliono tenere sotto controllo scadenze e appuntamenti e "
    "sapere per tempo quando la merce sta per esaurirsi. Per informazioni scrivere a {EMAIL} o visitare il "
    "sito {SITO}.",
};

// Entries, not bytes: with 8-byte pointers the array takes 720 bytes, and 720 / 8 = 90. The cast
// to int gives it the type of the `first` and `last` it is compared with below, so that a negative
// argument is not compared with an unsigned size. As numbering starts at 1, the count is also the
// number of the last paragraph, whose place in the array is 89.
constexpr int ParagraphCount = int(sizeof(Paragraphs) / sizeof(Paragraphs[0]));
// Catches a comma lost between two paragraphs. Adjacent string literals join without a word from
// the compiler, so two entries would become one, the count would drop to 89 and every number after
// the join would give the paragraph following the one meant. Only the count is tested: two
// paragraphs swapped still make ninety, and the ranges below would then point at the wrong text.
// When the manual grows on purpose, the number and the message here change together with the
// numbers beside the texts, the help ranges and the chapter table.
static_assert(ParagraphCount == 90, "the manual has ninety paragraphs");

// Takes the place in the array, 0 to 89, which is one less than the number the manual uses:
// paragraph 50 is index 49. The index is not tested here. ManualParagraphs limits the number to
// 1..90 before subtracting one, and a new caller has to do the same, since another value would
// read outside the array. The string returned is built anew at each call, so the array keeps its
// markers and a caller may change what it gets.
QString paragraph(int index)
{
    // The texts hold accented letters, and "è" takes two bytes in UTF-8: read as Latin-1 it would
    // come out as two wrong characters. This relies on the compiler storing these plain literals
    // as UTF-8, which some compilers do only when told to. Decoding comes first because the
    // markers are then looked for in the QString.
    QString text = QString::fromUtf8(Paragraphs[index]);
    // Only paragraph 50 holds this marker; in the others the call finds nothing and leaves the
    // text as it was. The match takes in the braces and the capitals, so the ordinary word
    // "portale", as in paragraph 68, is not touched. A marker misspelt in the text would match
    // nothing and be shown to the reader with its braces.
    text.replace(QStringLiteral("{PORTALE}"), QString::fromLatin1(InvoicePortal));
    // fromLatin1 makes one character of each byte, which suits an address written in ASCII; one
    // holding UTF-8 letters beyond ASCII would need fromUtf8, as the paragraph itself does. Each
    // replacement works on the result of the one before, so an address put in earlier must not
    // contain a marker that is looked for later, or that part of it would be replaced too.
    text.replace(QStringLiteral("{EMAIL}"), QString::fromLatin1(MakerEmail));
    // Stands in paragraph 90 together with {EMAIL}, so that text goes through two replacements
    // that take effect. The full stop ending the sentence follows the marker directly and stays
    // there: code that picks the address out of the shown text has to leave that dot off. A new
    // marker used in the texts needs a line of its own here, before the return.
    text.replace(QStringLiteral("{SITO}"), QString::fromLatin1(MakerWebSite));
    // The paragraphs contain no line break of their own, however many source lines they are
    // written on: the literals are joined end to end, and the space closing a piece is what keeps
    // its last word apart from the next one. Wrapping is therefore left to whoever shows the text,
    // and a piece added without its space would run two words together.
    return text;
}

} // namespace

// The title is no entry of the array: it has no number and does not come with the paragraphs, so
// whoever shows both asks for both. Like the help titles below it ends with a full stop, while the
// names in the chapter table have none.
QString ManualTitle() { return QStringLiteral("Uno sguardo a Tavorin."); }

// The upper end is the count and not a written 90, so this range follows the array by itself,
// unlike the ranges written out further down. Chapter names are not among the strings returned.
// The table of ManualChapters tells where each one belongs: the third chapter starts at paragraph
// 12, which is entry 11 of this list.
QStringList ManualParagraphs() { return ManualParagraphs(1, ParagraphCount); }

// Both ends are manual numbers, the ones written beside the texts, and both are included: (1, 1)
// gives one paragraph and (24, 27) gives four. Ends outside the manual are brought back to it
// instead of being refused, so (0, 200) gives all ninety. The paragraphs come in the order of the
// manual. The help functions and the whole manual all pass through here, which makes this the one
// place where a number becomes an index.
QStringList ManualParagraphs(int first, int last)
{
    // Stays empty, with no error, when the range holds no paragraph: for (5, 3), whose ends are
    // reversed, and for (95, 99), whose upper end is brought down to 90 and so falls below its
    // start. A caller that needs some text has to test for an empty list itself.
    QStringList result;
    // The two limits are what keep the index inside the array: without the lower one a `first` of
    // 0 would ask for index -1, and without the upper one a `last` of 91 would ask for index 90,
    // one past the end. For (12, 23) the loop runs twelve times and reads indexes 11 to 22. The
    // subtraction belongs here, after the limits, because `paragraph` takes its index as it comes.
    for (int number = qMax(first, 1); number <= qMin(last, ParagraphCount); ++number)
        result.append(paragraph(number - 1));
    // Places in this list start again from 0 whatever the range: for (24, 27) entry 0 is paragraph
    // 24 and entry 3 is paragraph 27. To get back to a manual number, add the place to `first`, or
    // to 1 when `first` was below 1.
    return result;
}

// Worded differently from the matching name in the chapter table, "Fatture Elettroniche XML", so
// neither can be used to look up the other; the paragraph numbers are what they have in common.
QString InvoiceHelpTitle() { return QStringLiteral("Applicazione Gestione Fatture XML."); }

// The range comes from two named constants, which the check on the count does not look at. Wrong
// values would build and run all the same: a last number above 90 is cut to 90, and a first number
// above the last gives an empty help. After renumbering, the way to be sure is to read the first
// and the last paragraph this returns.
QStringList InvoiceHelpParagraphs() { return ManualParagraphs(InvoiceHelpFirstParagraph, InvoiceHelpLastParagraph); }

// Uses the name with which paragraph 39 opens, "Archivio Documenti di Trasporto", where the
// chapter table has only "Documenti di Trasporto". If the application is renamed, the title, the
// table and the paragraphs that name it are changed separately.
QString DdtHelpTitle() { return QStringLiteral("Applicazione Archivio Documenti di Trasporto."); }

// Takes its range from named constants, while the chapter table writes 39 and 48 for the transport
// documents. Nothing compares the two, so a renumbering has to visit both places. The texts are
// the manual's own and not a second copy: a correction made in the array shows in this help and in
// the full manual alike.
QStringList DdtHelpParagraphs() { return ManualParagraphs(DdtHelpFirstParagraph, DdtHelpLastParagraph); }

// Here the title is the chapter's name with "Applicazione" before it and a full stop after it. The
// two are separate literals all the same, and a change to one does not reach the other.
QString ArticleHelpTitle() { return QStringLiteral("Applicazione Magazzino Prodotti e Servizi."); }

// The same range as the third row of the chapter table, written out a second time, so the two
// change together. Both ends count, which makes 23 - 12 + 1 = 12 paragraphs. The range stops at 23
// because 24 opens the chapter on the inventory, which has a help of its own just below.
QStringList ArticleHelpParagraphs() { return ManualParagraphs(12, 23); }

// Goes with the inventory opened from the main menu, the one paragraph 24 describes. The list
// behind the Inventario button of the article window is another matter: paragraph 21 explains it,
// and so it falls in the article help.
QString InventoryHelpTitle() { return QStringLiteral("Visualizzazione inventario merce."); }

// Four paragraphs, starting right where the article help ends. A paragraph added to the article
// chapter moves this range to 25..28, and the article range then has to end at 24; the chapter
// table repeats both pairs of numbers and needs the same change.
QStringList InventoryHelpParagraphs() { return ManualParagraphs(24, 27); }

// Gives the chapters as names and numbers only; the text of one is had by passing its two numbers
// to ManualParagraphs. The ranges leave no gap and do not overlap, each starting one after the end
// of the row before: 1, then 2..11, then 12..23, up to 86..90. Their sizes, 1 + 10 + 12 + 4 + 11 +
// 10 + 29 + 4 + 4 + 5, add up to the ninety paragraphs. A gap would leave a paragraph under no
// chapter, and an overlap would put one under two.
QList<ManualChapter> ManualChapters()
{
    // Each row is the name, the first paragraph and the last, and a chapter of one paragraph
    // repeats its number, as the first row does. Nothing checks the rows against the array. One
    // paragraph added to "Anagrafica Clienti" makes that row 2..12 and moves both numbers of every
    // later row up by one, from 13..24 to 87..91. The last row has a written 90, so a paragraph
    // added at the end of the manual is in the full text but under no chapter until that number
    // grows too.
    return {
        {QStringLiteral("Presentazione"), 1, 1},
        {QStringLiteral("Anagrafica Clienti"), 2, 11},
        {QStringLiteral("Magazzino Prodotti e Servizi"), 12, 23},
        {QStringLiteral("Inventario Merce"), 24, 27},
        {QStringLiteral("Scadenze e Appuntamenti"), 28, 38},
        {QStringLiteral("Documenti di Trasporto"), 39, 48},
        {QStringLiteral("Fatture Elettroniche XML"), 49, 77},
        {QStringLiteral("Riepilogo Incassi Percepiti"), 78, 81},
        {QStringLiteral("Grafici Statistici Fatturato"), 82, 85},
        {QStringLiteral("Informazioni Generali"), 86, 90},
    };
}

// The separator is two Windows line ends, which show as one blank line between paragraphs. It goes
// only between entries: the four inventory paragraphs get three separators, a single paragraph
// comes back as it is, and an empty list gives an empty text. No title is added, so a caller that
// wants one puts it in front together with its own break. Code that later splits the text at "\n"
// alone would find a "\r" left at the end of the pieces.
QString HelpText(const QStringList& paragraphs) { return paragraphs.join(QStringLiteral("\r\n\r\n")); }

} // namespace tavorin
