#!/usr/bin/env bash
# Runs a test program as a user other than the owner of its data folder: the folder is the owner's
# (mode 755) and its files are open to all (mode 666), as on some shared folders, so that the
# program may write the files but make no new one. TAVORIN_NO_NEW_FILES names the folder. Only
# root can hand a folder to another user; anywhere else it says so and ends with 77 (skipped): the
# tests through the file seam remain the portable proof.
set -u
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null 2>&1; then
  echo "not root, or no setpriv: no folder of another user here"
  exit 77
fi
user=65534 # nobody
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
chmod 755 "$folder"
printf '[Aliquote IVA]\r\nAliquota 1=22,00\r\n' >"$folder/Zerorudezavi_Vadavirezov_A2D.ini"
printf 'old export' >"$folder/Clienti.xls"
chmod 666 "$folder"/*
program="$1"
shift
# The user must be able to reach the program; and nobody's own files go to a folder it may use.
scratch="$(mktemp -d)"
trap 'rm -rf "$folder" "$scratch"' EXIT
chmod 777 "$scratch"
if ! setpriv --reuid=$user --regid=$user --clear-groups test -x "$program"; then
  echo "the test program cannot be run by another user here"
  exit 77
fi
exec setpriv --reuid=$user --regid=$user --clear-groups env TAVORIN_NO_NEW_FILES="$folder" TMPDIR="$scratch" \
  HOME="$scratch" XDG_RUNTIME_DIR="$scratch" "$program" "$@"
