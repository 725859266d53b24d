#!/usr/bin/env bash
# expect-exit.sh STATUS PATTERN [-u VAR]... -- COMMAND...: runs COMMAND (without the named
# environment variables) and passes when it exits with STATUS and its output (stdout and stderr)
# matches the extended regular expression PATTERN (across lines).
set -u
want=$1 pattern=$2
shift 2
unset_vars=()
while [ "$1" != "--" ]; do
  [ "$1" = "-u" ] && unset_vars+=("$2") && shift
  shift
done
shift
for v in "${unset_vars[@]}"; do unset "$v"; done
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
out=$("$@" 2>&1)
got=$?
printf '%s\n' "$out"
if [ "$got" -ne "$want" ]; then
  echo "expect-exit: exit status $got, expected $want" >&2
  exit 1
fi
if ! printf '%s' "$out" | grep -Ezq -- "$pattern"; then
  echo "expect-exit: output does not match: $pattern" >&2
  exit 1
fi
