#!/usr/bin/env bash
# Lists, recursively, the DLLs a Windows binary needs that must ship beside it
# (found in the given folders), then the ones left to Windows itself.
# usage: needed-dlls.sh PREFIX FILE.exe|FILE.dll...
set -euo pipefail

[[ $# -ge 2 ]] || { echo "usage: $0 PREFIX FILE..." >&2; exit 2; }
prefix=$1; shift
objdump=x86_64-w64-mingw32-objdump
gcc_dir=$(dirname "$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")")
pthread_dir=$(dirname "$(realpath "$(x86_64-w64-mingw32-gcc-posix -print-file-name=libwinpthread-1.dll)")")
dirs=("$prefix/bin" "$gcc_dir" "$pthread_dir")

find_dll() { # name: path of a shipped DLL, matched case-insensitively
  local d
  for d in "${dirs[@]}"; do
    find "$d" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null
  done | head -n1
}

declare -A seen=() system=()
queue=("$@")
shipped=()
while ((${#queue[@]})); do
  f=${queue[0]}; queue=("${queue[@]:1}")
  while read -r name; do
    key=${name,,}
    [[ -n ${seen[$key]:-} || -n ${system[$key]:-} ]] && continue
    path=$(find_dll "$name")
    if [[ -n $path ]]; then
      seen[$key]=1; shipped+=("$path"); queue+=("$path")
    else
      system[$key]=1
    fi
  done < <("$objdump" -p "$f" | sed -n 's/^[[:space:]]*DLL Name: //p')
done

printf '%s\n' "${shipped[@]}"
printf 'system: %s\n' "$(printf '%s\n' "${!system[@]}" | sort | tr '\n' ' ')"
