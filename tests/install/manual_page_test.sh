#!/usr/bin/env bash
# The manual page renders at 80 columns without a warning from man or groff.
# Usage: manual_page_test.sh path/to/vimora.1
set -euo pipefail
page=$1
command -v man >/dev/null || { echo "SKIP: man is not installed (package man-db)"; exit 77; }

warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "man reports on $page:"
  echo "$warnings"
  exit 1
fi
