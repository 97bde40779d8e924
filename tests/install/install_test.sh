#!/usr/bin/env bash
# install_test.sh <cmake> <build folder> <built program's folder> <first-use password file> <plugins>
#                 <the sources' scripts folder>
#
# Installs Tavorin as ./run.sh does, into an empty folder of its own; starts the installed program
# from another folder and works it by a user's hands (UserHands.cpp): the first-use password is
# changed and a customer saved. Then the folder gets the rest of a shop's work, an older program
# and an older manual, and the install runs again over it: every file of the user's stays byte for
# byte, the program and the manual are the new ones, and the program started again logs in with
# the chosen password and finds the customer.
set -euo pipefail
cmake="$1" build="$2" built="$3" first_use_password="$4" plugins="$5" scripts="$6"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
home="$scratch/Tavorin"            # the install folder
elsewhere="$scratch/elsewhere"     # the folder the program is started from
mkdir -p "$elsewhere"
source "$(dirname "$0")/hands.sh"

# No earlier build left a shop's files anywhere: the install alone.
install() {
  CMAKE="$cmake" "$scripts/install.sh" "$build" "$home" "$scratch/no-earlier-build" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; fail "the install failed"; }
  cat "$scratch/install.log"
}

# The installed program started from elsewhere, which it must leave as it was.
work_elsewhere() {
  work "$elsewhere" "$home/tavorin" "$@"
  [ -z "$(ls -A "$elsewhere")" ] || fail "the program wrote into the folder it was started from: $(ls -A "$elsewhere")"
}

echo "== Into an empty folder"
install
[ "$(cd "$home" && LC_ALL=C ls -A | tr '\n' ' ')" = "Avviso.mp3 Guida.pdf Schema_del_file_xml_FatturaPA_versione_1.2.xsd tavorin unins000.dll xmldsig-core-schema.xsd " ] ||
  fail "the folder holds: $(ls -A "$home")"
[ -x "$home/tavorin" ] || fail "the program is not executable"
same "$built/tavorin" "$home/tavorin"
same "$built/Guida.pdf" "$home/Guida.pdf"
same "$built/Avviso.mp3" "$home/Avviso.mp3"
for schema in Schema_del_file_xml_FatturaPA_versione_1.2.xsd xmldsig-core-schema.xsd; do
  same "$built/$schema" "$home/$schema"
done
same "$first_use_password" "$home/unins000.dll"

echo "== The first session, started from another folder"
work_elsewhere first \
  'box "Modifica della password completata con successo."' \
  'logged in with "bottegarossi"' \
  'box "La scheda corrente è stata inserita in archivio."'
! cmp -s "$first_use_password" "$home/unins000.dll" || fail "the changed password is not in the install folder"
[ "$(stat -c %s "$home/Clienti.pro")" -eq 3151 ] || fail "Clienti.pro does not hold the one customer"
[ "$(head -c 6 "$home/Clienti.pro")" = $'\x05Rossi' ] || fail "Clienti.pro does not hold Rossi"

echo "== Again, over the user's work"
cd "$home"
printf '[Ditta Emittente]\r\nDenominazione=Bottega Rossi\r\n' >Zerorudezavi_Vadavirezov_A2D.ini
printf '[Dati Venditore]\r\nNumero=7\r\n' >Impostazioni.ini
for record in Magazzino.pro Archivio_Fatture.sdi Archivio_DDT.pro 2025.sca Logo.bmp \
              Clienti.xls Magazzino.xls Cliente.pdf; do
  printf '%s of the shop\0\1\2' "$record" >"$record"
done
touch -d '2001-02-03 04:05:06' Impostazioni.ini Logo.bmp
printf '#!/bin/sh\nexit 3\n' >tavorin
printf 'an older manual' >Guida.pdf
touch -d '2001-02-03 04:05:06' tavorin Guida.pdf
# Each file but the program, the manual, the alert sound and the schema: name, size, time, mode and
# content.
users_work() {
  (cd "$home" && ls -A | grep -vxE 'tavorin|Guida\.pdf|Avviso\.mp3|.*\.xsd' | while read -r f; do
     echo "$f $(stat -c '%s %Y %a' "$f") $(sha256sum <"$f" | cut -d' ' -f1)"
   done)
}
before="$(users_work)"
[ "$(echo "$before" | wc -l)" -ge 12 ] || fail "the user's work was not made: $before"
cd "$scratch"
install
[ "$(users_work)" = "$before" ] || fail "the install changed the user's work:
$(diff <(echo "$before") <(users_work))"
same "$built/tavorin" "$home/tavorin"
same "$built/Guida.pdf" "$home/Guida.pdf"
same "$built/Avviso.mp3" "$home/Avviso.mp3"

echo "== A later session, on the new program"
work_elsewhere later \
  'logged in with "bottegarossi"' \
  'first customer "Rossi Anna"'
echo "OK"
