#!/usr/bin/env bash
# Gathers seed inputs for the fuzz targets from the project's own test inputs:
# the EPD files, FEN strings, move texts and config.ini lines of the tests, and
# the hand-written sessions in tests/fuzz/seeds/. Usage: gather_seeds.sh OUTDIR
set -euo pipefail
shopt -s nullglob
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$1"
rm -rf "$out"
mkdir -p "$out"

# One seed file per line of text on standard input.
split_lines() {
    local dir="$out/$1" prefix="$2" n=0 line
    mkdir -p "$dir"
    while IFS= read -r line; do
        [ -n "$line" ] || continue
        printf '%s' "$line" >"$dir/$prefix-$n"
        n=$((n + 1))
    done
}

# FEN texts: the EPD files without their operations, and every string literal of
# the tests with seven slashes.
fens() {
    sed -e 's/ *;.*$//' "$root"/tests/data/*.epd
    grep -rhoE '"[^"]*/[^"]*/[^"]*/[^"]*/[^"]*/[^"]*/[^"]*"' "$root/tests" --include='*.cpp' |
        tr -d '"'
}
fens | sort -u | split_lines fen test

# FEN files: each EPD file whole, and each FEN behind a comment line.
mkdir -p "$out/fenfile"
for f in "$root"/tests/data/*.epd; do cp "$f" "$out/fenfile/$(basename "$f")"; done
n=0
fens | sort -u | head -40 | while IFS= read -r fen; do
    printf '# from the tests\n%s\n' "$fen" >"$out/fenfile/test-$n"
    n=$((n + 1))
done

# Move texts, behind a byte that picks each of the target's positions and flags.
moves() {
    grep -rhoaE '\b[a-h][1-8][a-h][1-8][nbrq?]?' "$root/tests" "$here/seeds" --include='*.cpp' \
        --include='*.txt' | sort -u
}
mkdir -p "$out/movetext"
n=0
for text in $(moves); do
    for pick in 0 1 2 3 4; do printf "\\$(printf '%03o' "$pick")%s" "$text" >"$out/movetext/test-$n-$pick"; done
    n=$((n + 1))
done

# config.ini: the KEY=value lines of the tests, one file each and all together.
mkdir -p "$out/config"
grep -rhoE '[A-Z]{3,}=[^"\\ ]*' "$root/tests" --include='*.cpp' | sort -u >"$out/config/all"
split_lines config test <"$out/config/all"

# Hand-written seeds: protocol sessions, book files, edit-mode lines.
for dir in "$here"/seeds/*/; do
    name="$(basename "$dir")"
    mkdir -p "$out/$name"
    cp "$dir"/* "$out/$name/"
done
