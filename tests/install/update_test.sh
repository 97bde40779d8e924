#!/usr/bin/env bash
# update_test.sh <cmake> <build folder> <built program's folder> <first-use password file> <plugins>
#                <the sources' scripts folder>
#
# The update of a shop that used an earlier build, which started the program in the build's bin
# folder where the program kept its data beside itself. A fixture of such a folder is made by the
# program itself, started there as earlier builds were and worked by a user's hands (UserHands.cpp):
# the password is changed and a customer saved; the rest of a shop's files is added. The install,
# as ./run.sh makes it, then moves the shop's files into an empty install folder, and the installed
# program logs in with the changed password and finds the customer. A table of smaller cases
# follows: which files are a shop's, and the folders that both hold a shop's files, where nothing
# is moved or installed; nor is anything while the earlier program is still open.
set -euo pipefail
cmake="$1" build="$2" built="$3" first_use_password="$4" plugins="$5" scripts="$6"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/hands.sh"

# The install takes the first-use password file from where the build makes it.
same "$first_use_password" "$build/data/unins000.dll"

# update <earlier build's program folder> <install folder>: the install as ./run.sh makes it, its
# status in $status, what it printed in $said and $complained.
update() {
  status=0
  CMAKE="$cmake" "$scripts/install.sh" "$build" "$2" "$1" >"$scratch/out" 2>"$scratch/err" || status=$?
  said="$(cat "$scratch/out")" complained="$(cat "$scratch/err")"
  printf '%s\n' "$said" "$complained"
}

# Every file in a folder, hidden ones too: name, size, time, mode and content.
files_in() {
  [ -d "$1" ] || return 0
  (cd "$1" && find . -mindepth 1 -maxdepth 1 -printf '%P\n' | sort | while read -r f; do
     echo "$f $(stat -c '%s %Y %a' "$f") $(sha256sum <"$f" | cut -d' ' -f1)"
   done)
}

# The same, less the program, the manual and the alert sound, which an install replaces.
data_in() { files_in "$1" | grep -vE '^(tavorin|Guida\.pdf|Avviso\.mp3|[^ ]*\.xsd) ' || true; }

# What an earlier build put beside its program, none of which is a shop's: the program, the manual,
# the alert sound, a test program and the first-use password file.
earlier_build() {
  mkdir -p "$1"
  cp -p "$built/tavorin" "$built/Guida.pdf" "$built/Avviso.mp3" "$1/"
  printf '\177ELF a test program' >"$1/test_core_app"
  cp "$first_use_password" "$1/unins000.dll"
}

echo "== A shop at work on an earlier build, in its bin folder"
earlier="$scratch/checkout/build/bin"
home="$scratch/Tavorin"
earlier_build "$earlier"
work "$earlier" "$earlier/tavorin" first \
  'box "Modifica della password completata con successo."' \
  'logged in with "bottegarossi"' \
  'box "La scheda corrente è stata inserita in archivio."'
! cmp -s "$first_use_password" "$earlier/unins000.dll" || fail "the password was not changed"
cd "$earlier"
printf '[Ditta Emittente]\r\nDenominazione=Bottega Rossi\r\n' >Zerorudezavi_Vadavirezov_A2D.ini
printf '[Dati Venditore]\r\nNumero=7\r\n' >Impostazioni.ini
for f in Magazzino.pro Archivio_Fatture.sdi Archivio_DDT.pro 2025.sca 2026.sca Logo.bmp Clienti.xls \
         Scadenze_Mensili.xls Cliente.pdf Articolo.pdf IT01234567890_00026.xml; do
  printf '%s of the shop\0\1\2' "$f" >"$f"
done
touch -d '2001-02-03 04:05:06' Impostazioni.ini Logo.bmp
chmod 600 Clienti.pro
# A write cut short leaves a hidden temporary file: not a shop's file, and no file to move.
printf 'half a logo' >.Logo.bmp.4242-1-1.tmp
cd "$scratch"
shop="$(files_in "$earlier" | grep -vE '^(tavorin|Guida\.pdf|Avviso\.mp3|test_core_app|\.Logo\.bmp\.4242-1-1\.tmp) ')"
[ "$(echo "$shop" | wc -l)" -eq 15 ] || fail "the shop's files were not made: $shop"
build_only="$(files_in "$earlier" | grep -vxF "$shop")"

echo "== The update, into an empty install folder"
update "$earlier" "$home"
[ "$status" -eq 0 ] || fail "the update ended with $status"
[ -z "$complained" ] || fail "the update complained"
echo "$said" | grep -qxF "Spostati 15 file di dati da $earlier, dove li teneva la versione precedente, nella cartella del programma $home." ||
  fail "the update did not say that it moved the files"
[ "$(files_in "$earlier")" = "$build_only" ] || fail "the earlier build's folder holds:
$(files_in "$earlier")"
[ "$(data_in "$home")" = "$shop" ] ||
  fail "the shop's files did not arrive whole:
$(diff <(echo "$shop") <(files_in "$home"))"
same "$built/tavorin" "$home/tavorin"
same "$built/Guida.pdf" "$home/Guida.pdf"

echo "== The updated program, on the shop's data"
work "$scratch" "$home/tavorin" later \
  'logged in with "bottegarossi"' \
  'first customer "Rossi Anna"'

echo "== Which files are a shop's, and what the update does with them"
# Each case: name | the earlier build's folder | the install folder | what the update does:
# "moves" the files named, "leaves" everything where it is and installs, or "refuses" (moves and
# installs nothing, says where each set is). A folder holds the files named, each with its own
# bytes; "build" is what an earlier build put there, "installed" what an install put there,
# "password" a password file with a changed password, "none" no folder at all.
cases='
a build never used                | build                       | none                   | leaves
an empty folder to update         | build password Clienti.pro  | none                   | moves password Clienti.pro
an earlier update left it behind  | build password Clienti.pro  | installed              | moves password Clienti.pro
only the password changed         | build password              | installed              | moves password
the first-use password stays      | build Magazzino.pro         | none                   | moves Magazzino.pro
exports and an invoice file       | build Clienti.xls IT1_2.XML | installed              | moves Clienti.xls IT1_2.XML
a folder the install made         | none                        | installed Clienti.pro  | leaves
data in both, records             | build Clienti.pro           | installed Magazzino.pro| refuses
data in both, passwords           | build password              | installed password     | refuses
data in both, one export at home  | build 2025.sca Logo.bmp     | Clienti.xls            | refuses
the install folder is the bin     | build password Clienti.pro  | same                   | leaves
'
# lay <folder> <what>...
lay() {
  local folder="$1" what
  shift
  for what in "$@"; do
    case "$what" in
      none) return ;;
      build) earlier_build "$folder" ;;
      installed) "$cmake" --install "$build" --prefix "$folder" >/dev/null ;;
      password) mkdir -p "$folder" && printf '[Accesso]\r\nValore=%s\r\n' "$folder" >"$folder/unins000.dll" ;;
      *) mkdir -p "$folder" && printf '%s in %s\0' "$what" "$folder" >"$folder/$what" ;;
    esac
  done
}
n=0
while IFS='|' read -r name in_earlier at_home does; do
  [ -n "$name" ] || continue
  n=$((n + 1))
  name="$(echo $name)" does=($does)
  echo "-- $name"
  earlier="$scratch/case$n/checkout/build/bin" home="$scratch/case$n/Tavorin"
  lay "$earlier" $in_earlier
  if [ "$(echo $at_home)" = same ]; then home="$earlier"; else lay "$home" $at_home; fi
  earlier_before="$(files_in "$earlier")" home_before="$(files_in "$home")"
  earlier_data="$(data_in "$earlier")" home_data="$(data_in "$home")"
  update "$earlier" "$home"
  case "${does[0]}" in
    leaves|moves)
      [ "$status" -eq 0 ] || fail "$name: the update ended with $status"
      [ -z "$complained" ] || fail "$name: the update complained"
      same "$built/tavorin" "$home/tavorin"
      moved=("${does[@]:1}")
      for i in "${!moved[@]}"; do [ "${moved[i]}" != password ] || moved[i]=unins000.dll; done
      if [ "${does[0]}" = leaves ]; then
        ! echo "$said" | grep -q Spostati || fail "$name: the update said it moved files"
        [ "$(data_in "$earlier")" = "$earlier_data" ] || fail "$name: the earlier build's folder changed"
        [ "$(data_in "$home")" = "$home_data" ] || [ -z "$home_data" ] || fail "$name: the install folder's files changed"
      else
        echo "$said" | grep -qxF "Spostati ${#moved[@]} file di dati da $earlier, dove li teneva la versione precedente, nella cartella del programma $home." ||
          fail "$name: the update did not say it moved ${#moved[@]} files"
        for f in "${moved[@]}"; do
          [ ! -e "$earlier/$f" ] || fail "$name: $f is still in the earlier build's folder"
          [ "$(files_in "$home" | grep "^$f ")" = "$(echo "$earlier_before" | grep "^$f ")" ] ||
            fail "$name: $f did not arrive whole"
        done
        [ "$(files_in "$earlier")" = "$(echo "$earlier_before" | grep -vE "^($(IFS='|'; echo "${moved[*]}" | sed 's/\./\\./g')) ")" ] ||
          fail "$name: the earlier build's folder lost other files"
      fi
      [ -e "$home/unins000.dll" ] || fail "$name: no password file in the install folder" ;;
    refuses)
      [ "$status" -eq 3 ] || fail "$name: the update ended with $status"
      ! echo "$said" | grep -q Installing || fail "$name: the update installed the program"
      [ "$(files_in "$earlier")" = "$earlier_before" ] || fail "$name: the earlier build's folder changed"
      [ "$(files_in "$home")" = "$home_before" ] || fail "$name: the install folder changed"
      echo "$complained" | grep -qF "In $earlier, dove li teneva la versione precedente: " ||
        fail "$name: the update did not say where the earlier build's files are"
      echo "$complained" | grep -qF "In $home, la cartella del programma: " ||
        fail "$name: the update did not say where the install folder's files are"
      echo "$complained" | grep -qF "Non è stato spostato nulla." || fail "$name: the update did not say it moved nothing" ;;
    *) fail "no outcome ${does[0]}" ;;
  esac
done <<<"$cases"
[ "$n" -eq 11 ] || fail "$n cases ran"

echo "== The earlier program still open"
earlier="$scratch/open/checkout/build/bin" home="$scratch/open/Tavorin"
lay "$earlier" build password Clienti.pro
cp "$(command -v sleep)" "$earlier/tavorin"
"$earlier/tavorin" 60 &
open_program=$!
earlier_before="$(files_in "$earlier")"
update "$earlier" "$home"
kill "$open_program"
[ "$status" -eq 3 ] || fail "the update ended with $status"
[ "$(files_in "$earlier")" = "$earlier_before" ] || fail "the earlier build's folder changed"
[ ! -e "$home" ] || fail "the install folder was made"
echo "$complained" | grep -qF "Tavorin è ancora aperto dalla cartella $earlier (processo $open_program)" ||
  fail "the update did not say the program is open"

echo "== A move cut short"
# The rename of Magazzino.pro into its place fails, as on a folder that went read-only: it stays
# under its hidden name, which the update must then remove.
earlier="$scratch/cut/checkout/build/bin" home="$scratch/cut/Tavorin"
lay "$earlier" build password Clienti.pro Magazzino.pro
mkdir -p "$scratch/cut/tools"
printf '#!/bin/sh\nfor a; do case "$a" in */Magazzino.pro) exit 1 ;; esac; done\nexec %s "$@"\n' \
  "$(command -v mv)" >"$scratch/cut/tools/mv"
chmod +x "$scratch/cut/tools/mv"
earlier_before="$(files_in "$earlier")"
PATH="$scratch/cut/tools:$PATH" update "$earlier" "$home"
[ "$status" -eq 1 ] || fail "the cut move ended with $status"
echo "$complained" | grep -qxF "Impossibile spostare Magazzino.pro in $home. Tutti i file di dati sono ancora in $earlier; quelli già spostati sono anche in $home." ||
  fail "the cut move did not say where the files are"
[ "$(files_in "$earlier")" = "$earlier_before" ] || fail "the cut move took files from the earlier build's folder"
[ "$(ls -A "$home" | tr '\n' ' ')" = "Clienti.pro " ] || fail "the cut move left in the install folder: $(ls -A "$home")"
# Run again, the update finds the shop's files in both places.
update "$earlier" "$home"
[ "$status" -eq 3 ] || fail "the update after a cut move ended with $status"
echo "OK"
