#!/bin/sh
# check-translations.sh LUPDATE PYTHON WORKDIR CATALOGUE SOURCE_DIR...
# Extracts the texts of the sources afresh and fails when one is missing from CATALOGUE.
set -e
lupdate=$1 python=$2 work=$3 catalogue=$4
shift 4
"$lupdate" -silent -locations none "$@" -ts "$work/fresh.ts" >/dev/null
exec "$python" "$(dirname "$0")/check_catalogue.py" "$work/fresh.ts" "$catalogue"
