#!/usr/bin/env bash
# install.sh <build folder> <install folder> [<program folder of an earlier build>]
#
# Installs the built program into its own folder, as ./run.sh does; CMAKE names the cmake to use.
#
# Earlier builds were started from <build folder>/bin, where the program keeps its data beside
# itself, so a shop that used them has its archives, settings and password there. Before the
# install, those files are moved into the install folder when it holds none of a shop's files, so
# that the program starts on the shop's own data; when both folders hold a shop's files, nothing is
# moved or installed, the user is told where each set is, and the script ends with 3. A file in the
# install folder is never overwritten; the one exception is the first-use password file, which
# holds no choice of the user's and which the install itself would put there.
#
# This runs before the install, so that when it refuses nothing has changed. The first-use password
# file that an install puts where none is counts as none of the shop's files, so that it never keeps
# out the password the shop changed in the earlier folder.
case "${1:-}" in -h | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
set -euo pipefail
build="$1" home="$(realpath -m -- "$2")" earlier="$(realpath -m -- "${3:-$1/bin}")"
cmake="${CMAKE:-cmake}"
# Made by the build (cmake/DataFiles.cmake) and put into the install folder where none is.
first_use_password="$build/data/unins000.dll"

fail() { echo "$*" >&2; exit 1; }

[ -f "$first_use_password" ] || fail "Manca $first_use_password: eseguire prima la compilazione."

# The names of the shop's files in a folder, one a line: whatever the program writes beside its
# executable (the archives, the settings, the password, the logo, the exports and the card PDFs)
# and the invoice XML files, which the file dialog proposes to save in the folder the program was
# started from. The program's own files (the executable, the manual, the alert sound) and its
# hidden temporary files are not the shop's, and neither is a password file holding the first-use
# password.
shop_files() {
  [ -d "$1" ] || return 0
  (
    cd "$1"
    shopt -s nullglob
    for f in Clienti.pro Magazzino.pro Archivio_Fatture.sdi Nomi_File_XML.sdi Archivio_DDT.pro *.sca *.ini \
             unins000.dll Logo.bmp *.xls *.pdf *.[xX][mM][lL] *.scheda-tronca *.scheda-tronca-*; do
      [ -f "$f" ] && [ ! -L "$f" ] || continue
      [ "$f" != Guida.pdf ] || continue
      if [ "$f" = unins000.dll ] && cmp -s "$f" "$first_use_password"; then continue; fi
      echo "$f"
    done
  )
}

# Moves the named files from the earlier folder into the install folder: each is first copied
# under a hidden name beside its place and flushed, then renamed into place, and the originals are
# removed only once every file is in place, so that a move cut short, or across filesystems, leaves
# each file whole in at least one of the two folders.
move_in() {
  local names=("$@") f i staged=()
  trap 'for s in "${staged[@]}"; do rm -f -- "$s"; done' EXIT
  mkdir -p "$home"
  for f in "$@"; do
    staged+=("$home/.$f.$$.aggiornamento")
    cp --preserve=mode,timestamps -- "$earlier/$f" "${staged[-1]}" ||
      fail "Impossibile copiare $earlier/$f in $home: nessun file è stato spostato."
  done
  sync -- "${staged[@]}" || fail "Impossibile scrivere su disco i file copiati in $home: nessun file è stato spostato."
  local stuck="Tutti i file di dati sono ancora in $earlier; quelli già spostati sono anche in $home."
  for i in "${!names[@]}"; do
    f="${names[i]}"
    # Only the first-use password file can be in the way: nothing the user chose.
    if [ -e "$home/$f" ] || [ -L "$home/$f" ]; then
      { [ "$f" = unins000.dll ] && cmp -s "$home/$f" "$first_use_password"; } ||
        fail "$home/$f è comparso durante lo spostamento. $stuck"
      rm -f -- "$home/$f"
    fi
    mv -n -T -- "${staged[i]}" "$home/$f" && [ ! -e "${staged[i]}" ] ||
      fail "Impossibile spostare $f in $home. $stuck"
  done
  sync -- "$home"
  for f in "$@"; do
    rm -f -- "$earlier/$f" || fail "Impossibile togliere $earlier/$f, già copiato in $home: toglierlo a mano."
  done
  trap - EXIT
}

if [ "$earlier" != "$home" ]; then
  mapfile -t left_behind < <(shop_files "$earlier")
  if [ "${#left_behind[@]}" -gt 0 ]; then
    mapfile -t at_home < <(shop_files "$home")
    if [ "${#at_home[@]}" -gt 0 ]; then
      list() { local IFS=,; echo "$*" | sed 's/,/, /g'; }
      cat >&2 <<EOF
Tavorin non è stato installato né avviato: ci sono dati del programma in due cartelle.
- In $earlier, dove li teneva la versione precedente: $(list "${left_behind[@]}").
- In $home, la cartella del programma: $(list "${at_home[@]}").
Non è stato spostato nulla. Decidere quali dati tenere e togliere gli altri dalla loro cartella
(spostandoli altrove, come copia di riserva); poi eseguire di nuovo ./run.sh: se sono rimasti
quelli di $earlier, li sposterà in $home.
EOF
      exit 3
    fi
    # The earlier program, still open, would go on writing where the files no longer are.
    for p in /proc/[0-9]*; do
      case "$(readlink "$p/exe" 2>/dev/null)" in
        "$earlier/tavorin" | "$earlier/tavorin (deleted)")
          echo "Tavorin è ancora aperto dalla cartella $earlier (processo ${p#/proc/}): chiuderlo ed eseguire di nuovo ./run.sh. Non è stato spostato nulla." >&2
          exit 3 ;;
      esac
    done
    move_in "${left_behind[@]}"
    echo "Spostati ${#left_behind[@]} file di dati da $earlier, dove li teneva la versione precedente, nella cartella del programma $home."
  fi
fi

"$cmake" --install "$build" --prefix "$home"
