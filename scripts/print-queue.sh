#!/usr/bin/env bash
# Starts (or stops) a CUPS scheduler with a queue "PDF" that writes every job
# as a PDF file to $HOME/PDF/<job title>.pdf, and makes it the default printer.
# Needs root. "start" exits non-zero when no scheduler could be started.
set -euo pipefail
pidfile=/run/cups/cupsd.pid
case "${1:-start}" in
start)
  [ "$(id -u)" -eq 0 ] || exit 1
  command -v cupsd >/dev/null || exit 1
  conf=/etc/cups/cups-pdf.conf
  grep -q '^GSCall' "$conf" || echo 'GSCall %s -q -dCompatibilityLevel=%s -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="%s" -dAutoRotatePages=/PageByPage -dParseDSCComments=false -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode -dPDFSETTINGS=/prepress -c -f %s' >> "$conf"
  if ! lpstat -r 2>/dev/null | grep -qx "scheduler is running"; then
    /usr/sbin/cupsd
    for _ in $(seq 100); do lpstat -r 2>/dev/null | grep -qx "scheduler is running" && break; sleep 0.1; done
  fi
  lpstat -r 2>/dev/null | grep -qx "scheduler is running" || exit 1
  lpadmin -p PDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
    -o pdftops-renderer-default=pdftocairo -o TitlePref=1 -o Label=0
  lpadmin -d PDF
  ;;
stop)
  [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null || true
  ;;
esac
