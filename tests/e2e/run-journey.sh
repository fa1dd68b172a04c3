#!/usr/bin/env bash
# Sets the stage for the journey (stage.sh) and runs it: journey.py drives the
# real window through AT-SPI alone.
#   run-journey.sh BIN_DIR ARTEFACT_DIR
set -euo pipefail
stage_bin=${1:?usage: run-journey.sh BIN_DIR ARTEFACT_DIR}
stage_artefacts=${2:?usage: run-journey.sh BIN_DIR ARTEFACT_DIR}
here=$(cd "$(dirname "$0")" && pwd)
stage_root=$(cd "$here/../.." && pwd)
source "$here/stage.sh"
mkdir -p "$stage_artefacts"
rm -f "$stage_artefacts"/*.png "$stage_artefacts"/*.log "$stage_artefacts"/*.txt "$stage_artefacts"/*.json
stage_begin "${ZARVEL_TEST_HOME:?needs the private session of with-notifications.sh}/e2e"
# Ended before CTest would end it, so that the logs are kept.
stage_limit "${ZARVEL_JOURNEY_LIMIT_SECONDS:-860}"
stage_app

printf 'journey screenshots: %s\n' "$stage_artefacts"
status=0
/usr/bin/python3 "$here/journey.py" --bin "$stage_bin" --artefacts "$stage_artefacts" \
    --app-pid "$stage_app_pid" \
    --notify-log "${ZARVEL_TEST_NOTIFY_LOG:?needs the test notification service}" || status=$?
[ $status -eq 0 ] || stage_app_output
exit $status
