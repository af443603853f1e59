# What the whole-process figures' scripts share, sourced by them: a scratch folder, a private XDG runtime
# folder in it and no XDG home folders (so that a program started with HOME set finds its defaults under
# it), an X server with openbox, all gone when the script ends, and the median of a column of numbers.
scratch="$(mktemp -d)"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset XDG_CACHE_HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME
xserver=""
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xserver" ] && kill "$xserver" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# An X server with openbox, 1920 x 1080 unless given another size.
start_x() {
  Xvfb -displayfd 9 -screen 0 "${1:-1920x1080}x24" -dpi 96 -nolisten tcp 9>"$scratch/display" 2>"$scratch/xvfb.log" &
  xserver=$!
  for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(cat "$scratch/display")"
  openbox >"$scratch/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
  export QT_QPA_PLATFORM=xcb
}
