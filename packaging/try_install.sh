#!/usr/bin/env bash
# By hand, as root: installs both packages with dpkg into a throwaway copy of this machine and
# starts the game from its desktop entry's Exec line as nobody, then lists every file the run
# created or changed anywhere on the machine. The copy is an overlay of / with an empty upper
# layer in a private mount namespace, so the machine itself is never changed and the upper
# layer holds exactly what changed. Needs an X display (run it under xvfb-run).
#   packaging/try_install.sh DEB_DIR [FRAMES]
set -euo pipefail
deb_dir="$(cd "$1" && pwd)"
frames="${2:-60}"
[ "$(id -u)" -eq 0 ] || { echo "run as root (it mounts an overlay)" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "no X display: run under xvfb-run" >&2; exit 1; }

if [ -z "${BF_IN_NAMESPACE:-}" ]; then
  BF_IN_NAMESPACE=1 exec unshare -m "$0" "$deb_dir" "$frames"
fi

o="$(mktemp -d /tmp/bramblefold-try.XXXXXX)"
# The copy holds live mounts of /dev, /sys and the packages' folder: unmount before removing.
cleanup() {
  umount -R "$o/m" 2>/dev/null || true
  umount "$o/t" 2>/dev/null || true
  rm -rf --one-file-system "$o"
}
trap cleanup EXIT
mkdir -p "$o/t" "$o/m"
mount -t tmpfs tmpfs "$o/t"
mkdir -p "$o/t/upper" "$o/t/work"
mount -t overlay overlay -o "lowerdir=/,upperdir=$o/t/upper,workdir=$o/t/work" "$o/m"
for d in proc dev sys tmp/.X11-unix; do mount --rbind "/$d" "$o/m/$d"; done
mkdir -p "$o/m/debs" && mount --bind "$deb_dir" "$o/m/debs"
[ -n "${XAUTHORITY:-}" ] && install -m 644 "$XAUTHORITY" "$o/m/xauthority"

echo "== dpkg -i"
chroot "$o/m" sh -c 'dpkg -i /debs/*.deb'
chroot "$o/m" dpkg -s bramblefold | grep -E "^(Status|Version|Depends)"

exec_line="$(chroot "$o/m" sed -n 's/^Exec=//p' /usr/share/applications/org.bramblefold.Bramblefold.desktop)"
echo "== Exec=$exec_line"
chroot "$o/m" sh -c 'mkdir -p /home/player /run/player && chown nobody: /home/player /run/player && chmod 700 /run/player'
(cd "$o/t/upper" && find . | sort) >"$o/before.txt"
sleep 1
touch "$o/start"
chroot "$o/m" setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME=/home/player XDG_RUNTIME_DIR=/run/player \
  DISPLAY="$DISPLAY" XAUTHORITY=/xauthority LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  sh -c "cd /home/player && id && ${exec_line//%[a-zA-Z]/} --frames $frames --fixed-step 100 --seed 1; echo exit status \$?"
(cd "$o/t/upper" && find . | sort) >"$o/after.txt"
echo "== the game's log: where it found its files, and any error"
grep -aE "User files|Begin trace config|ERROR" "$o/m/home/player/.local/state/bramblefold/log.txt" | tr -d '\r' || true

echo "== new files and folders on the machine after the run:"
comm -13 "$o/before.txt" "$o/after.txt"
echo "== files the run created or changed (owner, mode):"
(cd "$o/t/upper" && find . -newer "$o/start" -not -type d -printf '%p %u %m\n' | sort)
