#!/bin/sh
# The manual page renders through man and through groff without a warning.
set -eu
page=$1
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
    echo "$warnings"
    exit 1
fi
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "$warnings"
    exit 1
fi
MANWIDTH=80 man -l "$page" | grep -q 'tessalyn - HTML source editor with a built-in HTML viewer'
