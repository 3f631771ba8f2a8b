#!/usr/bin/env bash
# Prints the toolchain prefix and exits 0 when build-toolchain.sh would reuse its cache
# (the same key, computed the same way); exits 1 when it would have to build.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
recipe_files=("$here/build-toolchain.sh" "$root/cmake/mingw-w64-x86_64.cmake")
if [[ -d $here/patches ]]; then
  while IFS= read -r f; do recipe_files+=("$f"); done \
    < <(find "$here/patches" -type f -name '*.patch' | LC_ALL=C sort)
fi
key=$(for f in "${recipe_files[@]}"; do
        printf '%s\n' "${f##*/}"; cat "$f"
      done | sha256sum | cut -c1-16)
keydir="${KORV_WIN_CACHE:-$HOME/.cache/cong-thuong-tich/mingw}/$key"
[[ -f $keydir/done ]] || exit 1
printf '%s\n' "$keydir/prefix"
