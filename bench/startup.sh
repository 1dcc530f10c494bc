#!/usr/bin/env bash
# Starts the viewer under Xvfb on generated programs and prints, as measured
# from outside the process, how long each takes until its picture shows and
# the viewer's peak resident memory then, against the bare tokenizer run as
# a program on the same file.
# Usage: bench/startup.sh VIEWER GENERATOR TOKENIZER   (run.sh passes the bench build's)
set -euo pipefail
viewer=$1
generator=$2
tokenizer=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A home of its own: no stored placement or setting changes what is measured.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export DOVRELIN_REPORT_SHOWN=1

# One start on FILE: "SECONDS PEAK_KB", the best time of three starts.
measure() {
    local file=$1 best="" peak=0
    for _ in 1 2 3; do
        local start now pid line kb
        start=$(date +%s%N)
        coproc VIEWER { exec "$viewer" "$file" 2>&1; }
        pid=$VIEWER_PID
        while IFS= read -r line <&"${VIEWER[0]}"; do
            [[ $line == "dovrelin: picture shown" ]] && break
        done
        now=$(date +%s%N)
        kb=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
        kill "$pid"
        wait "$pid" || true
        local ms=$(((now - start) / 1000000))
        if [[ -z $best || $ms -lt $best ]]; then best=$ms; fi
        if ((kb > peak)); then peak=$kb; fi
    done
    echo "$best $peak"
}

# The bare tokenizer's run on FILE: milliseconds, the best of three.
tokenize() {
    local best=""
    for _ in 1 2 3; do
        local start now ms
        start=$(date +%s%N)
        "$tokenizer" "$1" >/dev/null
        now=$(date +%s%N)
        ms=$(((now - start) / 1000000))
        if [[ -z $best || $ms -lt $best ]]; then best=$ms; fi
    done
    echo "$best"
}

row() {
    printf '| %-48s | %-25s | %-18s |\n' "$1" "$2" "$3"
}

for lines in 1 1000000 5000000; do
    file=$work/generated-$lines.ncd
    "$generator" "$lines" "$file"
    read -r ms kb < <(measure "$file")
    bytes=$(stat -c %s "$file")
    target="-"
    [[ $lines == 1000000 ]] && target="0.6 s"
    [[ $lines == 5000000 ]] && target="3 s"
    row "viewer start until the picture of $lines lines shows" "$(printf '%d.%03d s' $((ms / 1000)) $((ms % 1000)))" "$target"
    if [[ $lines == 1000000 ]]; then
        bare=$(tokenize "$file")
        row "the same, times the bare tokenizer's run" \
            "$(awk -v a="$ms" -v b="$bare" 'BEGIN { printf "%.1f (%d ms)", a / (b > 0 ? b : 1), b }')" \
            "at most 4"
    fi
    if [[ $lines == 5000000 ]]; then
        row "viewer's peak memory with $lines lines, times the file's size" \
            "$(awk -v kb="$kb" -v b="$bytes" 'BEGIN { printf "%.1f (%d MB)", kb * 1024 / b, kb / 1024 }')" \
            "at most 6"
    fi
    rm -f "$file"
done
