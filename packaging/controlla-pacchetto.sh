#!/usr/bin/env bash
# Checks the Debian package as a new computer would meet it:
#   packaging/controlla-pacchetto.sh PACCHETTO.deb PROGRAMMA_RICHIESTA
# - dpkg-deb --contents lists the files the package must hold;
# - its desktop entry and AppStream file pass their validators, lintian finds
#   no error;
# - unpacked (dpkg -x) into a temporary root, its Pievario, started under Xvfb
#   with a fresh HOME, makes this user's archive under XDG_DATA_HOME and its
#   percorso.txt under XDG_CONFIG_HOME (the first start's question answered No);
#   the unpacked pievario-sql adds a person; the unpacked Stampa prints that
#   person's baptism certificate to PDF from the request PROGRAMMA_RICHIESTA
#   (build/tools/pievario-richiesta-prova) writes as Pievario would;
# - nothing was written under the unpacked /usr.
set -euo pipefail

deb=$(realpath "$1")
richiesta=$(realpath "$2")
work=$(mktemp -d /tmp/pievario-pacchetto-XXXXXX)
root=$work/radice
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "controlla-pacchetto: $*" >&2
  exit 1
}
step() { echo "== $*"; }

step "contenuto del pacchetto"
listed=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in usr/bin/pievario usr/bin/pievario-sql usr/lib/pievario/Pievario usr/lib/pievario/Stampa \
  usr/lib/pievario/installazione.ini usr/lib/pievario/realizzazione.ini \
  usr/share/pievario/archivio-vuoto.mdb usr/share/pievario/Pievario.html \
  usr/share/pievario/CertificatoBattesimo.rpt usr/share/pievario/fragments/IntestazioneParrocchia.rpt-part \
  usr/share/applications/it.pievario.Pievario.desktop usr/share/metainfo/it.pievario.Pievario.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/it.pievario.Pievario.svg \
  usr/share/icons/hicolor/16x16/apps/it.pievario.Pievario.png usr/share/icons/hicolor/48x48/apps/it.pievario.Pievario.png \
  usr/share/icons/hicolor/256x256/apps/it.pievario.Pievario.png \
  usr/share/man/man1/pievario.1.gz usr/share/man/man1/pievario-sql.1.gz \
  usr/share/doc/pievario/copyright usr/share/doc/pievario/changelog.gz; do
  grep -qx "\./$file" <<<"$listed" || fail "il pacchetto non contiene /$file"
done
templates=$(grep -c '\.rpt$' <<<"$listed" || true)
[[ $templates -ge 39 ]] || fail "il pacchetto contiene $templates modelli di stampa, non tutti"
dpkg-deb --field "$deb" Depends | grep -q fonts-liberation || fail "le dipendenze non nominano fonts-liberation"

step "dpkg -x in $root"
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/it.pievario.Pievario.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/it.pievario.Pievario.metainfo.xml"
lintian --fail-on error "$deb" || fail "lintian trova errori nel pacchetto"
manifest() { (cd "$root" && find usr -printf '%p %y %s %m %T@\n' | sort); }
before=$(manifest)

step "primo avvio di Pievario con una casa nuova"
export HOME=$work/casa XDG_CONFIG_HOME=$work/casa/impostazioni XDG_DATA_HOME=$work/casa/dati \
  XDG_RUNTIME_DIR=$work/run LANG=C.UTF-8 LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb non parte"
export DISPLAY=:$(head -n1 "$work/display")
if command -v openbox >/dev/null; then
  openbox >"$work/openbox.log" 2>&1 &
  pids+=($!)
fi
"$root/usr/bin/pievario" >"$work/pievario.log" 2>&1 &
pievario=$!
pids+=($pievario)
window=$(timeout 60 xdotool search --sync --name '^Messaggio di avviso$' | head -n1) ||
  fail "la domanda del primo avvio non compare ($(cat "$work/pievario.log"))"
xdotool windowactivate --sync "$window" key --clearmodifiers Escape # No
archive=$XDG_DATA_HOME/pievario/archivio.mdb
for _ in $(seq 300); do
  [[ -f $archive && -f $XDG_CONFIG_HOME/pievario/percorso.txt ]] && break
  sleep 0.1
done
[[ -f $archive ]] || fail "Pievario non ha creato $archive ($(cat "$work/pievario.log"))"
[[ $(tr -d '\r\n' <"$XDG_CONFIG_HOME/pievario/percorso.txt") == "$archive" ]] ||
  fail "percorso.txt non nomina $archive"
timeout 60 xdotool search --sync --name '^Pievario - ' >/dev/null || fail "la finestra principale non compare"
kill "$pievario"
wait "$pievario" 2>/dev/null || true

step "un certificato di battesimo stampato dallo Stampa del pacchetto"
sql=$root/usr/bin/pievario-sql
"$sql" "$archive" "insert into Fedeli (Cognome, Nome, Batt_DataBattesimo, Batt_Parrocchia) values ('Rossi', 'Maria', #5/12/2024#, 'San Pietro')"
id=$("$sql" "$archive" "select max(Id) from Fedeli" | tail -n1)
pdf=$work/certificato.pdf
template=$("$richiesta" "$archive" "$root/usr/lib/pievario" 6 "$id" "$pdf")
[[ $template == "$root/usr/share/pievario/CertificatoBattesimo.rpt" ]] || fail "la richiesta nomina il modello $template"
QT_QPA_PLATFORM=offscreen timeout 120 "$root/usr/lib/pievario/Stampa" --esporta
[[ -s $pdf ]] || fail "Stampa non ha scritto $pdf"
pdftotext -layout "$pdf" - | grep -qi 'Rossi' || fail "il certificato non nomina la persona"

step "nulla scritto sotto /usr"
after=$(manifest)
[[ "$before" == "$after" ]] || fail "scritto sotto /usr del pacchetto: $(diff <(echo "$before") <(echo "$after") | head -5)"
echo "controlla-pacchetto: il pacchetto $(basename "$deb") è a posto"
