#!/usr/bin/env bash
# The Debian package as a user gets it: made by CPack from this build tree into a folder of its
# own, unpacked, its qxkb run from there, its files, dependencies and scripts checked, and lintian.
# package_test.sh BUILD_DIR OUTPUT_DIR VERSION
set -uo pipefail
build=$1 out=$2 version=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$out"
mkdir -p "$out"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  exit 1
fi
deb=$out/qxkb_${version}_amd64.deb
[ -f "$deb" ] || { ls "$out"; echo "FAIL: no $deb"; exit 1; }

# Exactly these files, nothing of the build or the tests.
expected=$(printf '%s\n' \
  ./usr/bin/qxkb \
  ./usr/lib/systemd/user/qxkb-watch.service \
  ./usr/lib/udev/rules.d/70-qxkb.rules \
  ./usr/share/bash-completion/completions/qxkb \
  ./usr/share/doc/qxkb/changelog.gz \
  ./usr/share/doc/qxkb/copyright \
  ./usr/share/man/man1/qxkb.1.gz \
  ./usr/share/qxkb/KeyboardLayout.xml)
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$files" = "$expected" ] || fail "the package holds:"$'\n'"$files"$'\n'"expected:"$'\n'"$expected"
# Everything belongs to root and has Debian's permissions.
dpkg-deb -c "$deb" | awk '$2 != "root/root" { print "FAIL: owner " $0 } $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "FAIL: folder " $0 }
  $1 ~ /^-/ && $6 != "./usr/bin/qxkb" && $1 != "-rw-r--r--" { print "FAIL: mode " $0 }
  $6 == "./usr/bin/qxkb" && $1 != "-rwxr-xr-x" { print "FAIL: mode " $0 }' >"$out/modes.txt"
[ -s "$out/modes.txt" ] && fail "$(cat "$out/modes.txt")"

root=$out/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
dpkg-deb -e "$deb" "$root/DEBIAN" || fail "dpkg-deb -e"

# The unpacked command finds its layout under ../share/qxkb and answers a script.
home=$out/home
mkdir -p "$home"
json=$(env -u LC_ALL -u LC_MESSAGES LANG=C XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
  "$root/usr/bin/qxkb" --simulate 5 show --json 2>"$out/show.err")
status=$?
[ $status -eq 0 ] || fail "qxkb --simulate 5 show --json exited with $status: $(cat "$out/show.err")"
python3 -c '
import json, sys
d = json.loads(sys.argv[1])
assert d["version"] == 1 and d["type"] == 5 and d["model"] == "QxKB74" and d["connected"] is True, d
assert d["effect"]["number"] >= 1 and isinstance(d["effect"]["name"], str), d
' "$json" || fail "show --json printed: $json"
[ -f "$home/data/qxkb/db/QxKB74_data.db" ] || fail "no database under XDG_DATA_HOME: $(find "$home")"

# The unit runs the packaged binary; the manual page and completion are the build's.
grep -qx 'ExecStart=/usr/bin/qxkb watch' "$root/usr/lib/systemd/user/qxkb-watch.service" ||
  fail "unit: $(grep ExecStart "$root/usr/lib/systemd/user/qxkb-watch.service")"
zcat "$root/usr/share/man/man1/qxkb.1.gz" | cmp -s - "$build/linux/qxkb.1" || fail "the manual page is not the build's"
cmp -s "$root/usr/share/bash-completion/completions/qxkb" "$build/linux/completion/qxkb" || fail "the completion is not the build's"

# Dependencies: every library the binary needs comes from a package named in Depends.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for soname in $(objdump -p "$root/usr/bin/qxkb" | awk '$1 == "NEEDED" { print $2 }'); do
  library=$(ldconfig -p | awk -v s="$soname" '$1 == s && /x86-64/ { print $NF; exit }')
  owner=$(dpkg -S "$(readlink -f "$library")" 2>/dev/null | head -n1 | cut -d: -f1)
  [ -n "$owner" ] || owner=$(dpkg -S "$library" 2>/dev/null | head -n1 | cut -d: -f1)
  [ -n "$owner" ] || { fail "no package holds $soname"; continue; }
  grep -qxF "$owner" <<<"$names" || fail "$soname comes from $owner, which Depends lacks"
done
for package in libhidapi-hidraw0 libudev1 libsystemd0 libsqlite3-0; do
  grep -qxF "$package" <<<"$names" || fail "Depends lacks $package"
done

# The scripts reload udev and replay the hidraw nodes, and enable nothing for anyone.
for script in postinst postrm; do
  [ -x "$root/DEBIAN/$script" ] || { fail "no executable $script"; continue; }
  sh -n "$root/DEBIAN/$script" || fail "$script is not valid sh"
  grep -q 'udevadm control --reload-rules' "$root/DEBIAN/$script" || fail "$script does not reload udev"
  grep -q 'udevadm trigger --subsystem-match=hidraw' "$root/DEBIAN/$script" || fail "$script does not trigger hidraw"
  grep -Eq 'systemctl|deb-systemd' "$root/DEBIAN/$script" && fail "$script enables a unit"
done

# lintian: no error, and no warning either.
lintian --no-cfg --fail-on error,warning "$deb" >"$out/lintian.txt" 2>&1 || fail "lintian:"$'\n'"$(cat "$out/lintian.txt")"
grep -E '^[EW]: ' "$out/lintian.txt"

[ $failures -eq 0 ] && echo "package $deb: files, qxkb, dependencies, scripts and lintian checked"
exit $((failures > 0))
