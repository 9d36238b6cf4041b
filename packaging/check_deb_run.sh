#!/usr/bin/env bash
# Test: both packages unpacked as dpkg would install them (into a private root instead of /), the
# game started by its desktop entry's Exec line (the /usr path taken inside that root) as an
# unprivileged user with a fresh HOME, from an unrelated working folder. It must run, and the
# only files anything wrote must be in the player's XDG folders: the settings, the top-ten table
# and the log under HOME, the single-instance lock in XDG_RUNTIME_DIR. Every file opened for
# writing is traced (strace), so a write anywhere else on the system fails the test too.
# hardening-check then looks at the packaged (stripped) game and module.
#   check_deb_run.sh DEB_DIR          exit 77 (skipped) without an X display
set -euo pipefail
deb_dir="$1"
app_id=org.bramblefold.Bramblefold

if [ -z "${DISPLAY:-}" ]; then
  echo "no X display: run under xvfb-run (./scripts/test.sh does)"
  exit 77
fi
if ! strace -qq -o /dev/null true 2>/dev/null; then
  echo "strace cannot trace here (ptrace not allowed): the run cannot be checked"
  exit 77
fi

# The run's folder is removed when the test passes and kept when it fails.
work="$(mktemp -d "${TMPDIR:-/tmp}/bramblefold-deb-run.XXXXXX")"
keep=0
cleanup() {
  if [ "$keep" = 1 ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'keep=1' ERR
fail() {
  keep=1
  echo "FAIL: $*" >&2
  exit 1
}
chmod 755 "$work"
root="$work/root" home="$work/home" cwd="$work/cwd" runtime="$work/runtime"
mkdir -p "$root" "$home" "$cwd" "$runtime"
chmod 700 "$runtime"

shopt -s nullglob
debs=("$deb_dir"/*.deb)
[ ${#debs[@]} -eq 2 ] || fail "expected two packages in $deb_dir, found ${#debs[@]}"
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$root"; done

# The Exec line, without its field codes (%f, %U, ...), as a launcher would run it.
desktop="$root/usr/share/applications/$app_id.desktop"
[ -f "$desktop" ] || fail "no desktop entry in the packages"
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
read -r -a argv <<<"${exec_line//%[a-zA-Z]/}"
[ "${argv[0]}" = /usr/games/bramblefold ] || fail "the desktop entry runs '${argv[0]}', not /usr/games/bramblefold"
[ -x "$root${argv[0]}" ] || fail "the Exec line's program is not in the packages"
argv[0]="$root${argv[0]}"

# The packaged game and module are hardened as Debian asks.
module="$(find "$root/usr/lib" -name crmodule.so)"
[ -n "$module" ] || fail "no chooser module in the packages"
# (The two checks left out, and why: packaging/tests.cmake.)
hardening-check --nocfprotection "$root/usr/games/bramblefold" || fail "hardening-check on the game"
hardening-check --nocfprotection --nofortify "$module" || fail "hardening-check on the module"

# Root runs the game as nobody, who owns only the home, the working and the runtime folder.
as_user=()
player="$(id -un)"
if [ "$(id -u)" -eq 0 ]; then
  player=nobody
  as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
  chown nobody: "$home" "$cwd" "$runtime"
  if [ -n "${XAUTHORITY:-}" ] && [ -f "$XAUTHORITY" ]; then
    install -m 644 "$XAUTHORITY" "$work/xauthority"
    export XAUTHORITY="$work/xauthority"
  fi
else
  chmod -R a-w "$root"
  trap 'chmod -R u+w "$root"; cleanup' EXIT
fi
snapshot() { (cd "$1" && find . -printf '%p %s %T@ %m\n' | sort); }
root_before="$(snapshot "$root")"

# The game ends itself after 60 frames of 10 ms; the X server and the software renderer are
# whatever the suite runs under.
trace="$work/trace.txt"
(
  cd "$cwd"
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME \
    HOME="$home" XDG_RUNTIME_DIR="$runtime" \
    strace -f -qq -o "$trace" -e trace=open,openat,creat,bind,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,symlink,symlinkat,unlink,unlinkat,truncate \
    timeout 120 "${as_user[@]}" "${argv[@]}" --frames 60 --fixed-step 100 --seed 1
) >"$work/out.txt" 2>&1 || {
  cat "$work/out.txt"
  fail "the game did not end cleanly"
}

# Every path a call above changed or opened for writing, when the call worked.
changes='^[0-9]+ +(creat|bind|mkdir|mkdirat|rename|renameat|renameat2|link|linkat|symlink|symlinkat|unlink|unlinkat|truncate)\('
opens='^[0-9]+ +(open|openat)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)'
written="$(grep -v ' = -1 ' "$trace" | grep -E "$changes|$opens" | grep -oE '"[^"]*"' | tr -d '"' | sort -u)"
# Allowed: the game's three XDG folders and the runtime folder, the folders made on the way to
# them, and devices (/dev/null, a GPU's or a sound card's), but no file in /dev/shm.
# shellcheck disable=SC2001,SC2016  # a literal sed expression: every regex character escaped
re() { sed 's/[].[*^$()+?{}|\\]/\\&/g' <<<"$1"; }
h="$(re "$home")"
allowed="^(($h/\.config/bramblefold|$h/\.local/share/bramblefold|$h/\.local/state/bramblefold|$(re "$runtime"))(/|\$)|$h/\.config$|$h/\.local(/share|/state)?$|/dev/)"
outside="$(grep -vE "$allowed" <<<"$written" || true)$(grep -E '^/dev/(shm|mqueue)/' <<<"$written" || true)"
if [ -n "$outside" ]; then
  fail "the game wrote outside its XDG folders:
$outside"
fi
[ "$(snapshot "$root")" = "$root_before" ] || fail "the installed files changed"
[ -z "$(ls -A "$cwd")" ] || fail "the working folder got files: $(ls -A "$cwd")"
for file in .config/bramblefold/default.cfg .local/share/bramblefold/top10.dat .local/state/bramblefold/log.txt; do
  [ -s "$home/$file" ] || fail "the game did not write ~/$file"
done
grep -q "Terminate GENApplication" "$home/.local/state/bramblefold/log.txt" || fail "the log does not end the run"
echo "ran: ${argv[*]} as $player"
echo "written:"
echo "$written"
