# The generated board of COUNT entries of distinct names (the sample
# board's areas), made once in BOARDS by MAKE_BOARD and kept there:
#   large=$(generated_board MAKE_BOARD BOARDS COUNT)
# Sourced by the benchmarks.
generated_board_sample="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/examples/harbour-light.board"
generated_board() {
    local make_board=$1 boards=$2 count=$3
    if [ ! -f "$boards/$count/FILES/ALLFILES.DAT" ]; then
        mkdir -p "$boards"
        { cat "$generated_board_sample"; echo "generate $count 1"; } >"$boards/$count.board"
        "$make_board" "$boards/$count.board" "$boards/$count" >/dev/null
    fi
    echo "$boards/$count"
}
