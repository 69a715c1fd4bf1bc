#!/usr/bin/env bash
# The Debian package, as `make package` builds it: its name and contents,
# no dependencies, the programs being static, both programs running from the
# unpacked package, and nothing lintian warns of.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"
source_dir=$(cd "$here/../.." && pwd)
package_build="$bin/package"

for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
    if ! command -v "$tool" >/dev/null; then
        [ "${CI:-}" = true ] && { echo "FAIL: $tool is missing in CI"; exit 1; }
        echo "skipped: needs $tool"
        exit 77
    fi
done

rm -f "$package_build"/*.deb
make -s -C "$source_dir" package PACKAGE_BUILD="$package_build" >"$scratch/build.log" 2>&1 ||
    { cat "$scratch/build.log"; fail "make package"; finish; }
# The program's version with the Debian revision of the changelog's latest entry.
package_version=$(sed -n '1s/^tallyman (\(.*\)) .*/\1/p' "$source_dir/packaging/changelog")
expect_equal "the changelog's latest entry is of this version" "$version_number" "${package_version%-*}"
deb="$package_build/tallyman_${package_version}_$(dpkg --print-architecture).deb"
expect_true "the package is named tallyman_<version>_<arch>.deb" test -f "$deb"
expect_equal "the package's version is the changelog's" "$package_version" "$(dpkg-deb -f "$deb" Version)"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in usr/bin/tallyman usr/bin/tallyview usr/share/man/man1/tallyman.1.gz \
    usr/share/man/man1/tallyview.1.gz usr/share/doc/tallyman/README.md \
    usr/share/doc/tallyman/copyright usr/share/doc/tallyman/changelog.Debian.gz \
    usr/share/doc/tallyman/examples/tallyman@.service usr/share/doc/tallyman/examples/tallyman@.timer \
    usr/share/doc/tallyman/examples/tallyman.env usr/share/tallyman/templates/overview.tmpl \
    usr/share/tallyman/templates/downloads.tmpl usr/share/tallyman/templates/size.tmpl \
    usr/share/tallyman/templates/new.tmpl usr/share/tallyman/templates/gained.tmpl \
    usr/share/tallyman/templates/examples/compact40.tmpl \
    usr/share/tallyman/templates/examples/harbour-blue.tmpl; do
    expect_true "the package holds $file" grep -qx "\./$file" <<<"$contents"
done
# Linked static-pie, the programs need no library: dpkg-shlibdeps finds none.
expect_equal "the programs need no shared library" "" "$(dpkg-deb -f "$deb" Depends)"
expect_true "the service runs the installed program" \
    grep -q "exec /usr/bin/tallyman" <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tallyman/examples/tallyman@.service)

dpkg-deb -x "$deb" "$scratch/root"
# Every file the packaged README and guide link to by a relative path is in
# the package, and every section of the guide the README links to is there.
docs="$scratch/root/usr/share/doc/tallyman"
for page in README.md docs/guide.md; do
    for link in $(grep -oE '\]\([^)#: ]+' "$docs/$page" | sed 's/^](//' | sort -u); do
        expect_true "$page's link $link is in the package" test -e "$(dirname "$docs/$page")/$link"
    done
done
missing=$(python3 - "$docs/README.md" "$docs/docs/guide.md" <<'PYTHON'
import re, sys
readme, guide = (open(path, encoding="utf-8").read() for path in sys.argv[1:3])
# The anchors a Markdown renderer gives the guide's headings.
anchors = {re.sub(r"[^a-z0-9 _-]", "", h.strip().lower()).replace(" ", "-")
           for h in re.findall(r"^#+ (.*)$", guide, re.M)}
print(" ".join(a for a in re.findall(r"\(docs/guide\.md#([^)]+)\)", readme) if a not in anchors))
PYTHON
)
expect_equal "every section of the guide the README links to is there" "" "$missing"
for program in tallyman tallyview; do
    elf="$scratch/root/usr/bin/$program"
    expect_true "$program is position-independent" grep -q "Type: *DYN" <<<"$(readelf -hW "$elf")"
    expect_true "$program has no loader, being static" test -z "$(readelf -lW "$elf" | grep INTERP)"
done
expect_equal "tallyman --version from the package" "$version" "$("$scratch/root/usr/bin/tallyman" --version)"
for layout in "$scratch"/root/usr/share/tallyman/templates/*.tmpl "$scratch"/root/usr/share/tallyman/templates/examples/*.tmpl; do
    "$scratch/root/usr/bin/tallyman" --check-template="$layout" >/dev/null 2>"$scratch/check"
    expect_status "the packaged $(basename "$layout") is sound" 0 $?
    expect_equal "the packaged $(basename "$layout") has no line wider than a bulletin" "" \
        "$(grep warning "$scratch/check")"
done
"$scratch/root/usr/bin/tallyview" --help >"$scratch/help"
expect_status "tallyview --help from the package" 0 $?
expect_true "tallyview --help names its options" grep -q -- "--ansi" "$scratch/help"

lintian --fail-on error,warning "$deb" >"$scratch/lintian" 2>&1
expect_status "lintian finds no error or warning" 0 $?
grep -v "running with root privileges" "$scratch/lintian" >&2

finish
