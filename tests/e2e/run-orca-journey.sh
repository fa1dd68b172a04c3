#!/usr/bin/env bash
# Sets the stage (stage.sh) with a screen reader listening: speech-dispatcher
# with one output module that writes each utterance to a transcript instead of
# a sound device, and Orca on the same session and accessibility buses, in
# Arabic (a locale of our own, so that Orca and the synthesiser take the Arabic
# voice). orca_journey.py then drives the window with keys alone and checks
# what Orca said. The transcript and Orca's debug log stay in ARTEFACT_DIR.
#   run-orca-journey.sh BIN_DIR ARTEFACT_DIR
set -euo pipefail
stage_bin=${1:?usage: run-orca-journey.sh BIN_DIR ARTEFACT_DIR}
stage_artefacts=${2:?usage: run-orca-journey.sh BIN_DIR ARTEFACT_DIR}
here=$(cd "$(dirname "$0")" && pwd)
stage_root=$(cd "$here/../.." && pwd)
source "$here/stage.sh"
mkdir -p "$stage_artefacts"
rm -f "$stage_artefacts"/*.png "$stage_artefacts"/*.log "$stage_artefacts"/*.txt
work="${ZARVEL_TEST_HOME:?needs the private session of with-notifications.sh}/e2e-orca"
stage_begin "$work"
# Ended before CTest would end it, so that the logs are kept.
stage_limit "${ZARVEL_JOURNEY_LIMIT_SECONDS:-860}"
transcript="$stage_artefacts/transcript.txt"
: > "$transcript"

# The Arabic locale, compiled into the work folder (the machine's own locales
# stay as they are).
mkdir -p "$work/locale"
localedef -i ar_EG -f UTF-8 "$work/locale/ar_EG.UTF-8" 2> "$work/localedef.log" ||
    stage_fail "cannot compile the ar_EG.UTF-8 locale (see localedef.log)"

# speech-dispatcher on a socket of its own. It will not start without an audio
# method, so the null ALSA device stands in for one; the one output module is
# the generic one, whose command appends the text to the transcript, one
# utterance a line. The symbol dictionaries stay on, as a user has them: an
# emoji or a symbol in a text is heard by its name, as it would be.
sd="$work/speechd"
mkdir -p "$sd/modules" "$sd/log"
cat > "$sd/speechd.conf" <<CONF
LogLevel 3
LogDir "$sd/log"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "transcript" "sd_generic" "transcript.conf"
DefaultModule transcript
DefaultLanguage "ar"
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
CONF
# $DATA reaches the command quoted for the shell by the module; newlines within
# one utterance become spaces, so that one line is one utterance.
cat > "$sd/modules/transcript.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' | tr '\\\\n' ' ' >> '$transcript'; echo >> '$transcript'"
GenericLanguage "ar" "ar" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "ar" "MALE1" "ar"
AddVoice "en" "MALE1" "en"
CONF
export SPEECHD_ADDRESS="unix_socket:$sd/speechd.sock"
# In the foreground (-s): a daemon would leave the journey's process group and
# outlive it.
speech-dispatcher -s -C "$sd" -S "$sd/speechd.sock" -t 0 \
    -m /usr/lib/speech-dispatcher-modules > "$work/speechd.log" 2>&1 &
stage_pids+=($!)
stage_wait_for 60 test -S "$sd/speechd.sock" ||
    stage_fail "speech-dispatcher did not start (see speechd.log)"

# Orca runs once per user on the whole machine (it refuses to start beside
# another): journeys of other work trees take turns through a lock, and one
# started by other means is waited out.
exec {orca_lock}> "${TMPDIR:-/tmp}/zarvel-orca-journey-$(id -u).lock"
flock -w 400 "$orca_lock" || stage_fail "another Orca journey held the machine for 400 s"
stage_wait_for 120 bash -c '! pgrep -u "$(id -u)" -x orca > /dev/null' ||
    stage_fail "another Orca kept running for 120 s"

# Orca with settings of its own (its defaults: key echo on, as a new user has it).
mkdir -p "$work/orca"
LOCPATH="$work/locale" LANG=ar_EG.UTF-8 LANGUAGE=ar LC_ALL=ar_EG.UTF-8 \
    orca -u "$work/orca" --debug-file "$stage_artefacts/orca-debug.txt" > "$work/orca.log" 2>&1 &
stage_pids+=($!)

stage_app
status=0
timeout --kill-after=10 "${ZARVEL_ORCA_JOURNEY_SECONDS:-600}" \
    /usr/bin/python3 "$here/orca_journey.py" --app-pid "$stage_app_pid" \
    --transcript "$transcript" --artefacts "$stage_artefacts" --bin "$stage_bin" || status=$?
[ $status -ne 124 ] || printf 'the Orca journey ran out of time\n' >&2
[ $status -eq 0 ] || stage_app_output
exit $status
