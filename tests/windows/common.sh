# Shared by the drivers of the tests labelled `windows`: skipping with a reason, and Wine without its dialogs.

# CTest counts exit code 77 as a skip (SKIP_RETURN_CODE), and prints the reason with the output.
skip() {
  echo "SKIPPED: $*"
  exit 77
}

need_command() {
  command -v "$1" >/dev/null || skip "$1 is not installed (Debian package $2)"
}

need_file() {
  [[ -e $1 ]] || skip "$1 is missing: $2"
}

# No debug chatter but a DLL that cannot be loaded, and no offer to fetch Wine's Mono or Gecko, which nothing here
# uses and no test may download.
export WINEDEBUG=-all,err+module WINEDLLOVERRIDES="mscoree,mshtml="

# Polls a command until it succeeds or the bound runs out: what is awaited is the condition, not the time.
wait_for() { # seconds, command…
  local bound=$1; shift
  local until=$((SECONDS + bound))
  until "$@"; do
    ((SECONDS < until)) || return 1
    sleep 0.2
  done
}
