#!/bin/bash
# Whole-process figures of mecanografia in a real window, beside the same figures for three
# typing tutors from Debian's packages (gtypist in a terminal under tmux, klavaro, tuxtype),
# all on one Xvfb of this script's own, one line per figure. First it runs the Google
# Benchmark suite on that display, so that the window's benchmarks have a window.
#
#   bench/measure_desktop.sh BUILD_DIR
#
# Processor use is the process's time on the processor (all its threads) over 10 s, from
# /proc/PID/schedstat in nanoseconds, with /proc/PID/stat's figure beside it (in clock ticks,
# so in steps of 0.1% over 10 s). Memory is VmRSS. Start-up is the time from the launch to
# the first presented frame, which mecanografia reports itself when MECANOGRAFIA_REPORT_FIRST_FRAME
# is set, and for every program alike to the moment its window is shown (for gtypist: its
# first screen in the terminal), found by polling. Every program plays to a PulseAudio server of
# the script's own, at normal priority, whose one sink plays into nothing, as on a desktop with
# a sound server and no sound card (SDL_AUDIODRIVER chooses another driver for mecanografia and
# tuxtype instead). mecanografia is measured once more with no server and no card at all.
#
# Where a figure is per key, the keys are pressed by the benchmark's own typist
# (bench/typist/typist.cpp), which sends the X server a press and a release for each and nothing
# else, so that the X server's time is that of delivering the keys; xdotool, which finds and
# focuses the windows and presses the other keys, asks the server several questions with every
# key, and its share would outweigh the window's.
set -u

build=$(realpath "${1:?usage: bench/measure_desktop.sh BUILD_DIR}")
source_dir=$(realpath "$(dirname "$0")/..")
typist="$build/mecanografia-typist"
work=$(mktemp -d)
started=()

cleanup() {
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null
    done
    tmux -L mecanografia-bench kill-server 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
xvfb=$!
started+=($!)
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
if [ ! -s "$work/display" ]; then
    echo "measure_desktop: Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

# The sound server: its configuration, socket and state in the script's folder, nothing of the
# machine's read or written. Its sink never rewinds, which a sink playing into nothing need not
# do, and which would delay a new stream by up to the two seconds it has rendered ahead.
pulse="$work/pulse"
mkdir -p "$pulse/home" "$pulse/config" "$pulse/runtime" "$pulse/state"
printf 'high-priority = no\nrealtime-scheduling = no\n' >"$pulse/daemon.conf"
printf 'autospawn = no\n' >"$pulse/client.conf"
env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS HOME="$pulse/home" XDG_CONFIG_HOME="$pulse/config" \
    XDG_RUNTIME_DIR="$pulse/runtime" PULSE_RUNTIME_PATH="$pulse/runtime" \
    PULSE_STATE_PATH="$pulse/state" PULSE_CONFIG="$pulse/daemon.conf" \
    pulseaudio --daemonize=no --exit-idle-time=-1 -n --system=no --use-pid-file=no \
    --realtime=no --high-priority=no \
    "--load=module-null-sink sink_name=bench format=s16le rate=48000 channels=1 norewinds=1" \
    "--load=module-native-protocol-unix auth-anonymous=1 socket=$pulse/runtime/native" \
    2>"$pulse/log" &
pulse_pid=$!
started+=($!)
export PULSE_SERVER="unix:$pulse/runtime/native" PULSE_CLIENTCONFIG="$pulse/client.conf" \
    PULSE_COOKIE="$pulse/cookie" MECANOGRAFIA_BENCH_SINK=bench
unset PULSE_LATENCY_MSEC
for _ in $(seq 200); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.05
done
if ! pactl info >/dev/null 2>&1; then
    echo "measure_desktop: the sound server did not start:" >&2
    cat "$pulse/log" >&2
    exit 1
fi

# The speech service, for the voice's figures: speech-dispatcher with its configuration, socket
# and log in the script's folder, whose generic module only appends each text to a file, its
# audio going to ALSA's null device.
speech="$work/speech"
mkdir -p "$speech/config/modules" "$speech/home" "$speech/log"
printf 'pcm.!default { type null }\n' >"$speech/home/.asoundrc"
printf 'AddModule "record" "sd_generic" "record.conf"\nDefaultModule record\nAudioOutputMethod "alsa"\n' \
    >"$speech/config/speechd.conf"
{
    printf '%s\n' "GenericExecuteSynth \"printf '%s\\\\t%s\\\\n' \\'\$LANGUAGE\\' \\'\$DATA\\' >> $speech/said.txt\""
    printf 'AddVoice "es" "MALE1" "es"\nGenericLanguage "es" "es" "utf-8"\n'
} >"$speech/config/modules/record.conf"
HOME="$speech/home" speech-dispatcher --run-single --timeout 0 --config-dir "$speech/config" \
    --communication-method unix_socket --socket-path "$speech/sock" \
    --pid-file "$speech/pid" --log-dir "$speech/log" >"$speech/out" 2>&1 &
started+=($!)
for _ in $(seq 200); do
    [ -S "$speech/sock" ] && break
    sleep 0.05
done
export SPEECHD_ADDRESS="unix_socket:$speech/sock" MECANOGRAFIA_BENCH_SAID="$speech/said.txt"

# Extra arguments go to the suite, --benchmark_filter=... for one. A failing suite does not
# stop the figures below; it makes the script's status.
"$build/mecanografia-bench" "${@:2}"
suite_status=$?
echo

# Nanoseconds on the processor so far, all threads; and clock ticks from /proc/PID/stat.
run_ns() {
    local total=0
    for task in /proc/"$1"/task/*/schedstat; do
        total=$((total + $(cut -d' ' -f1 "$task" 2>/dev/null || echo 0)))
    done
    echo "$total"
}
stat_ticks() { awk '{print $14 + $15}' /proc/"$1"/stat; }

# Runs "$2..." while measuring process $1; prints the share of a core it used meanwhile.
cpu_during() {
    local pid=$1
    shift
    local ns0 ticks0 t0 ns1 ticks1 t1
    ns0=$(run_ns "$pid")
    ticks0=$(stat_ticks "$pid")
    t0=$EPOCHREALTIME
    "$@"
    ns1=$(run_ns "$pid")
    ticks1=$(stat_ticks "$pid")
    t1=$EPOCHREALTIME
    awk -v ns=$((ns1 - ns0)) -v ticks=$((ticks1 - ticks0)) -v hz="$(getconf CLK_TCK)" \
        -v t0="$t0" -v t1="$t1" 'BEGIN {
            s = t1 - t0
            printf "%.3f%% of a core (/proc/PID/stat: %.2f%%)", 100 * ns / 1e9 / s, 100 * ticks / hz / s
        }'
}

rss() { awk '/^VmRSS/ {printf "%.1f MB", $2 / 1024}' /proc/"$1"/status; }

# Milliseconds from the launch time $1 until the command "$2..." succeeds.
ms_until() {
    local t0=$1
    shift
    for _ in $(seq 5000); do
        if "$@" >/dev/null 2>&1; then
            awk -v t0="$t0" -v t1="$EPOCHREALTIME" 'BEGIN {printf "%.0f ms", 1000 * (t1 - t0)}'
            return 0
        fi
    done
    echo "never"
    return 1
}

line() { printf '%-13s %-62s %s\n' "$1" "$2" "$3"; }

# --- mecanografia -------------------------------------------------------------------------
mkdir "$work/game"
cp "$source_dir/data/res.dat" "$work/game/"
cd "$work/game" || exit 1

# Starts the game in the background with the environment changes given, and the arguments in
# $game_arguments; sets $game.
game_arguments=()
start_game() {
    # A script's background job ignores Ctrl+C unless told otherwise, and the game is to get it.
    # The choice of voice is the script's, never the player's.
    MECANOGRAFIA_REPORT_FIRST_FRAME=1 XDG_CONFIG_HOME="$work/config" env --default-signal=INT "$@" \
        "$build/mecanografia" "${game_arguments[@]}" 2>"$work/game.err" &
    game=$!
    started+=("$game")
}
# Idle use over 10 s after 5 s of rest, the sound device's silence included.
idle_line() {
    sleep 5
    line mecanografia "idle processor use at $1, 10 s" "$(cpu_during "$game" sleep 10)"
}

t0=$EPOCHREALTIME
start_game
shown=$(ms_until "$t0" xdotool search --onlyvisible --pid "$game")
ms_until "$t0" grep -q "first frame presented" "$work/game.err" >/dev/null
first=$(awk -v t0="$t0" '/first frame presented at/ {printf "%.0f ms", 1000 * ($NF - t0)}' \
    "$work/game.err")
line mecanografia "start to the first presented frame of the title" "$first"
line mecanografia "start to the window shown" "$shown"
xdotool windowfocus "$(xdotool search --pid "$game" | head -1)"
idle_line "the title"
xdotool key space
idle_line "the main menu"
# "EL RETO": the name entry, the prompt before its first phrase, the phrase itself.
xdotool key --delay 100 Down Down Return
idle_line "the name entry"
xdotool key --delay 100 a n a Return s
idle_line "the prompt before a phrase"
xdotool key space
sleep 1
line mecanografia "resident memory at the exercise screen" "$(rss "$game")"
line mecanografia "idle processor use at the phrase, before a key, 10 s" \
    "$(cpu_during "$game" sleep 10)"
# 100 keys, one every 0.1 s: letters of the keyboard, all wrong, each lit and beeped, typed by
# the typist.
keys=$(for _ in $(seq 10); do printf 'a s d f g h j k l n '; done)
# shellcheck disable=SC2086
line mecanografia "processor use typing 10 keys a second, 10 s" \
    "$(cpu_during "$game" "$typist" 100 $keys)"
# The same again, measuring the X and sound servers meanwhile: their processor time per key and
# how often the sound server's threads wake.
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n}'; }
servers_ns0=$(($(run_ns "$xvfb") + $(run_ns "$pulse_pid")))
wakeups0=$(wakeups "$pulse_pid")
t0=$EPOCHREALTIME
# shellcheck disable=SC2086
"$typist" 100 $keys
servers_ns1=$(($(run_ns "$xvfb") + $(run_ns "$pulse_pid")))
wakeups1=$(wakeups "$pulse_pid")
line mecanografia "X and sound servers' processor time per key, at 10 keys a second" \
    "$(awk -v ns=$((servers_ns1 - servers_ns0)) 'BEGIN {printf "%.2f ms", ns / 1e6 / 100}')"
line mecanografia "sound server's wake-ups while typing 10 keys a second" \
    "$(awk -v n=$((wakeups1 - wakeups0)) -v t0="$t0" -v t1="$EPOCHREALTIME" \
        'BEGIN {printf "%.0f a second", n / (t1 - t0)}')"
# The phrase itself, "Soy el gran pichote.", then the prompt after it and the statistics.
xdotool key --delay 150 S o y space e l space g r a n space p i c h o t e period
idle_line "the prompt after the phrase"
xdotool key space
idle_line "the statistics"
t0=$EPOCHREALTIME
kill -INT "$game"
wait "$game"
status=$?
ended=$(awk -v t0="$t0" -v t1="$EPOCHREALTIME" 'BEGIN {printf "%.0f ms", 1000 * (t1 - t0)}')
line mecanografia "Ctrl+C to the end of the process" "$ended, status $status"
if grep -qv "first frame presented" "$work/game.err"; then
    echo "mecanografia said:" >&2
    grep -v "first frame presented" "$work/game.err" >&2
fi

# No sound server (nor a card, on a machine without one).
start_game PULSE_SERVER="unix:$work/no-server" XDG_RUNTIME_DIR="$work/game"
ms_until "$EPOCHREALTIME" xdotool search --onlyvisible --pid "$game" >/dev/null
xdotool windowfocus "$(xdotool search --pid "$game" | head -1)"
idle_line "the title, no sound server"
xdotool key space
idle_line "the main menu, no sound server"
kill -INT "$game"
wait "$game"
grep -v "first frame presented" "$work/game.err" | sed 's/^/  it said: /'

# The voice on, and nothing being said.
# The lines speech-dispatcher has been given to say; none until the first.
said_count() {
  if [ -f "$speech/said.txt" ]; then wc -l <"$speech/said.txt"; else echo 0; fi
}
said_before=$(said_count)
game_arguments=(--voice)
start_game
ms_until "$EPOCHREALTIME" xdotool search --onlyvisible --pid "$game" >/dev/null
xdotool windowfocus "$(xdotool search --pid "$game" | head -1)"
idle_line "the title, voice on"
xdotool key space
idle_line "the main menu, voice on"
xdotool key Return
sleep 1
xdotool key space
idle_line "the phrase before a key, voice on"
line mecanografia "resident memory at the exercise screen, voice on" "$(rss "$game")"
kill -INT "$game"
wait "$game"
grep -v "first frame presented" "$work/game.err" | sed 's/^/  it said: /'
line mecanografia "texts said with the voice on, to speech-dispatcher" \
    "$(($(said_count) - said_before))"
game_arguments=()

# --- beside the SDL2 floor ----------------------------------------------------------------
# The game against the least an SDL2 program does (bench/floor/sdl_floor.cpp): a window of the
# game's size (1280 x 960 on this 1280 x 1024 screen), presented once, and a 48 x 48 square
# presented for each key. Start-up is the median of 5 starts of each, taken in turns, so both
# meet the same load of the machine. Each ratio is the game's figure over the floor's.
floor_program="$build/mecanografia-sdl-floor"
xvfb=${started[0]}
pulse_server=${started[1]}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }

# Milliseconds from the launch of "$@" to the first frame it reports; the program is ended after.
first_frame_ms() {
    local t0 pid at
    t0=$EPOCHREALTIME
    MECANOGRAFIA_REPORT_FIRST_FRAME=1 env --default-signal=INT "$@" 2>"$work/first.err" &
    pid=$!
    started+=("$pid")
    ms_until "$t0" grep -q "first frame presented" "$work/first.err" >/dev/null
    at=$(awk '/first frame presented at/ {print $NF}' "$work/first.err")
    kill -INT "$pid"
    wait "$pid" 2>/dev/null
    awk -v t0="$t0" -v t1="$at" 'BEGIN {printf "%.2f", 1000 * (t1 - t0)}'
}
: >"$work/starts-game"
: >"$work/starts-floor"
for _ in 1 2 3 4 5; do
    first_frame_ms "$build/mecanografia" >>"$work/starts-game"
    echo >>"$work/starts-game"
    first_frame_ms "$floor_program" >>"$work/starts-floor"
    echo >>"$work/starts-floor"
done
game_start=$(median <"$work/starts-game")
floor_start=$(median <"$work/starts-floor")
line floor "start to the first presented frame, median of 5: game / floor" \
    "$game_start / $floor_start ms, ratio $(ratio "$game_start" "$floor_start")"

# The floor started and shown, its window focused; sets $floor.
start_floor() {
    env --default-signal=INT "$@" "$floor_program" 2>/dev/null &
    floor=$!
    started+=("$floor")
    ms_until "$EPOCHREALTIME" xdotool search --onlyvisible --pid "$floor" >/dev/null
    xdotool windowfocus "$(xdotool search --pid "$floor" | head -1)"
    sleep 1
}
rss_kb() { awk '/^VmRSS/ {print $2}' /proc/"$1"/status; }
# Milliseconds on the processor per key, of process $1, while 100 wrong keys are typed at 10
# a second by the typist into the window that has the focus; then the X server's and, when $2 is
# not empty, the sound server's.
per_key() {
    local pid=$1 sound=$2 keys ns0 x0 s0
    keys=$(for _ in $(seq 10); do printf 'a s d f g h j k l n '; done)
    ns0=$(run_ns "$pid")
    x0=$(run_ns "$xvfb")
    s0=$([ -n "$sound" ] && run_ns "$sound" || echo 0)
    # shellcheck disable=SC2086
    "$typist" 100 $keys
    sleep 0.2
    awk -v p=$(($(run_ns "$pid") - ns0)) -v x=$(($(run_ns "$xvfb") - x0)) \
        -v s=$(($([ -n "$sound" ] && run_ns "$sound" || echo 0) - s0)) \
        'BEGIN {printf "%.3f %.3f %.3f", p / 1e8, x / 1e8, s / 1e8}'
}
# The game at the phrase of "FRASE SIMPLE", ready for keys; sets $game.
game_at_phrase() {
    start_game "$@"
    ms_until "$EPOCHREALTIME" xdotool search --onlyvisible --pid "$game" >/dev/null
    xdotool windowfocus "$(xdotool search --pid "$game" | head -1)"
    sleep 1
    title_kb=$(rss_kb "$game")
    xdotool key space
    sleep 1
    xdotool key --delay 300 Return space
    sleep 1
}
end_program() {
    kill -INT "$1"
    wait "$1" 2>/dev/null
}
for sound in none pulseaudio; do
    if [ "$sound" = none ]; then
        setting=(PULSE_SERVER="unix:$work/no-server" XDG_RUNTIME_DIR="$work/game")
        server=
    else
        setting=()
        server=$pulse_server
    fi
    game_at_phrase "${setting[@]}"
    read -r game_ms game_x game_s < <(per_key "$game" "$server")
    exercise_kb=$(rss_kb "$game")
    end_program "$game"
    start_floor "${setting[@]}"
    floor_kb=$(rss_kb "$floor")
    read -r floor_ms floor_x floor_s < <(per_key "$floor" "$server")
    floor_typed_kb=$(rss_kb "$floor")
    end_program "$floor"
    line floor "sound: $sound; per key at 10 keys a second: game / floor" \
        "$game_ms / $floor_ms ms, ratio $(ratio "$game_ms" "$floor_ms")"
    line floor "sound: $sound; X server per key: with game / with floor" \
        "$game_x / $floor_x ms, ratio $(ratio "$game_x" "$floor_x")"
    if [ -n "$server" ]; then
        line floor "sound: $sound; sound server per key: with game / with floor" \
            "$game_s / $floor_s ms"
    fi
    awk -v t="$title_kb" -v e="$exercise_kb" -v f="$floor_kb" -v g="$floor_typed_kb" 'BEGIN {
        printf "%-13s %-62s %.1f / %.1f MB, %+.1f MB, ratio %.2f\n", "floor",
            "sound: '"$sound"'; resident memory at the title: game / floor", t / 1024, f / 1024,
            (t - f) / 1024, t / f
        printf "%-13s %-62s %.1f / %.1f MB, %+.1f MB, ratio %.2f\n", "floor",
            "sound: '"$sound"'; the same after 100 keys: game / floor", e / 1024, g / 1024,
            (e - g) / 1024, e / g
    }'
done
echo

# --- the peers ----------------------------------------------------------------------------
# A peer's figures: the window shown, then idle use over 10 s and memory, 2 s after it.
measure_window_program() {
    local name=$1
    shift
    local t0 pid shown
    mkdir -p "$work/home-$name"
    t0=$EPOCHREALTIME
    HOME="$work/home-$name" "$@" >/dev/null 2>&1 &
    pid=$!
    started+=("$pid")
    shown=$(ms_until "$t0" xdotool search --onlyvisible --pid "$pid")
    line "$name" "start to the window shown" "$shown"
    sleep 2
    line "$name" "idle processor use at its first screen, 10 s" "$(cpu_during "$pid" sleep 10)"
    line "$name" "resident memory at its first screen" "$(rss "$pid")"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

tmux -L mecanografia-bench new-session -d -x 80 -y 25 -s bench "sleep 1000"
screen_shown() { tmux -L mecanografia-bench capture-pane -p -t bench:gtypist | grep -q '[^ ]'; }
t0=$EPOCHREALTIME
tmux -L mecanografia-bench new-window -d -t bench -n gtypist "exec gtypist"
shown=$(ms_until "$t0" screen_shown)
pid=$(tmux -L mecanografia-bench list-panes -t bench:gtypist -F '#{pane_pid}')
line gtypist "start to its first screen in the terminal (tmux)" "$shown"
sleep 2
line gtypist "idle processor use at its first screen, 10 s" "$(cpu_during "$pid" sleep 10)"
line gtypist "resident memory at its first screen" "$(rss "$pid")"
tmux -L mecanografia-bench kill-server

measure_window_program klavaro klavaro
measure_window_program tuxtype /usr/games/tuxtype --window
exit "$suite_status"
