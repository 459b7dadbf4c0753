#!/bin/sh
# no_cxx_runtime.sh NM OBJECT... - the objects need nothing of the C++ run-time library: no
# symbol they use and do not define among themselves is a C++ name (operator new and delete,
# std::, type information) or part of the exception machinery (__cxa_*, __gxx_personality_*,
# _Unwind_*). A C program then links them with the C compiler alone.
set -eu
nm=$1
shift
defined=$(mktemp)
needed=$(mktemp)
trap 'rm -f "$defined" "$needed"' EXIT
"$nm" --defined-only "$@" | awk 'NF >= 3 { print $3 }' | sort -u > "$defined"
"$nm" -u "$@" | awk '$1 == "U" { print $2 }' | sort -u > "$needed"
bad=$(comm -23 "$needed" "$defined" | grep -E '^(_Z|__cxa_|__gxx_|_Unwind_)' || true)
if [ -n "$bad" ]; then
    echo "the objects need the C++ run-time library:"
    echo "$bad" | c++filt
    exit 1
fi
echo "no C++ run-time symbol needed by $# objects"
