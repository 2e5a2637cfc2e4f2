#!/usr/bin/env bash
# Sets up, builds and starts Quarry.
#   ./quarry.sh play [options]   install what is missing, build, start the game
#   ./quarry.sh test             install what is missing, build (the browser game too), run every test
#   ./quarry.sh test-asan        the same suite under AddressSanitizer + UBSan
#   ./quarry.sh test-tsan        the same suite under ThreadSanitizer
#   ./quarry.sh test-clang       the same suite built with clang 14 (everything but the desktop)
#   ./quarry.sh check-format     every C++ and JavaScript file as clang-format 14 would write it, and
#                                every shell script as shellcheck would have it
#   ./quarry.sh web [PORT]       build the browser game and serve it on localhost (default port 8000)
#   ./quarry.sh build-web        build the browser game and install what its browser tests need
#   ./quarry.sh package          build the .deb (build/release/package/)
#   ./quarry.sh package-check    build the .deb, check it with lintian, then install and run it in a fresh
#                                Debian chroot
#   ./quarry.sh install          install every package that the commands above but package-check need
#   ./quarry.sh fuzz [SECONDS [TARGET...]]
#                                runs the fuzz targets side by side for SECONDS (default 3600), each from its
#                                seed corpus in fuzz/corpus/ and what earlier runs found (build/fuzz/corpus/)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
          libfontconfig-dev fonts-dejavu-core xvfb xauth)

# The formatter's output differs between versions: the house format is version 14's.
# The shell scripts are read by shellcheck.
FORMAT_PACKAGES=(clang-format-14 shellcheck)
CLANG_PACKAGES=(clang-14)
# The browser game: Debian's emscripten, Python's http.server to serve it,
# chromium for the browser tests. acorn (for emscripten's optimiser) and
# puppeteer-core (to drive chromium) come from the npm registry, pinned in
# src/web/package-lock.json.
WEB_PACKAGES=(emscripten python3)
BROWSER_PACKAGES=(chromium nodejs)
# The tests validate the installed menu entries, metainfo, manual pages and
# Debian changelog with these.
TEST_PACKAGES=(desktop-file-utils appstream groff-base dpkg-dev)
# CPack reads the programs' libraries with file and dpkg-shlibdeps; the check
# runs lintian on the package and makes its clean system with debootstrap.
PACKAGE_PACKAGES=(dpkg-dev file)
PACKAGE_CHECK_PACKAGES=(debootstrap lintian)
# libFuzzer and clang's sanitizer runtimes.
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

setup() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    if [[ $(id -u) -eq 0 ]]; then
      echo "quarry: installing ${missing[*]}"
      apt-get update
      DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    else
      echo "quarry: these Debian packages are missing: ${missing[*]}" >&2
      echo "quarry: install them with:" >&2
      echo "  sudo apt-get install -y ${missing[*]}" >&2
      echo "quarry: then run this command again." >&2
      exit 1
    fi
  fi
}

build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}

# The npm modules, installed as the lock file says into build/npm.
web_modules() {
  if ! command -v npm >/dev/null; then setup npm; fi
  mkdir -p build/npm
  if ! cmp -s src/web/package-lock.json build/npm/installed-lock.json; then
    cp src/web/package.json src/web/package-lock.json build/npm/
    (cd build/npm && npm ci --no-audit --no-fund --loglevel=error)
    cp src/web/package-lock.json build/npm/installed-lock.json
  fi
}

# After a test run: the browser tests' figures, or the reason the test gave for skipping.
browser_note() {
  local log=build/release/Testing/Temporary/LastTest.log
  [[ -f $log ]] || return 0
  if grep -q '^measure:' "$log"; then
    grep -h -e '^measure:' -e '^ok: first frame' -e '^ok: the page, its scripts' "$log" | sed 's/^/quarry: browser: /'
  fi
  grep -h -e '^browser tests skipped: ' -e '^browser tests cannot run in CI: ' "$log" |
    sed -e 's/^browser tests skipped: /quarry: the browser tests were skipped: /' \
      -e 's/^browser tests cannot run in CI: /quarry: the browser tests failed, as they cannot run: /' || true
}

package() {
  build release
  rm -f build/release/package/quarry_*.deb
  (cd build/release && cpack --config CPackConfig.cmake)
}

cmd="${1:-}"
shift || true
case "$cmd" in
  play)
    setup
    build release
    if [[ -x build/release/quarry ]]; then
      exec build/release/quarry "$@"
    fi
    echo "quarry: the desktop window is not built; starting the script driver instead."
    echo "quarry: type commands such as 'load Game', 'frames 60', 'press DMG.ClickTheButton',"
    echo "quarry: 'get HPBarShow.HP' (see README.md); end with Ctrl-D."
    exec build/release/quarry-headless "$@"
    ;;
  test)
    # The browser tests are part of the suite: what they need is installed
    # and the browser game built first.
    setup "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${BROWSER_PACKAGES[@]}"
    web_modules
    build web
    build release
    status=0
    ctest --preset release || status=$?
    browser_note
    exit "$status"
    ;;
  test-asan)
    setup "${TEST_PACKAGES[@]}"
    build asan
    ctest --preset asan
    ;;
  test-tsan)
    setup "${TEST_PACKAGES[@]}"
    build tsan
    ctest --preset tsan
    ;;
  test-clang)
    setup "${CLANG_PACKAGES[@]}"
    build clang
    ctest --preset clang
    ;;
  fuzz)
    setup "${FUZZ_PACKAGES[@]}"
    seconds="${1:-3600}"
    shift || true
    [[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: ./quarry.sh fuzz [SECONDS [TARGET...]]" >&2; exit 2; }
    targets=("$@")
    if ((${#targets[@]} == 0)); then
      for file in fuzz/*.cpp; do
        file=${file#fuzz/}
        targets+=("${file%.cpp}")
      done
    fi
    build fuzz
    mkdir -p build/fuzz/artifacts
    pids=()
    for t in "${targets[@]}"; do
      [[ -x "build/fuzz/fuzz/fuzz_$t" ]] || { echo "quarry: no fuzz target '$t'" >&2; exit 2; }
      mkdir -p "build/fuzz/corpus/$t"
      echo "quarry: fuzzing $t for $seconds s (log: build/fuzz/$t.log)"
      nice "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/$t-" \
        "build/fuzz/corpus/$t" "fuzz/corpus/$t" > "build/fuzz/$t.log" 2>&1 &
      pids+=($!)
    done
    failed=0
    for i in "${!targets[@]}"; do
      if wait "${pids[$i]}"; then
        echo "quarry: ${targets[$i]}: $(grep -E '^Done [0-9]+ runs' "build/fuzz/${targets[$i]}.log" || echo "done")"
      else
        failed=1
        echo "quarry: ${targets[$i]} found a fault; the input is in build/fuzz/artifacts/, the story in" \
             "build/fuzz/${targets[$i]}.log:" >&2
        grep -E 'property failed|ERROR:|runtime error|SUMMARY|Test unit written' "build/fuzz/${targets[$i]}.log" >&2 || true
      fi
    done
    exit "$failed"
    ;;
  check-format)
    setup "${FORMAT_PACKAGES[@]}"
    mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.js')
    clang-format-14 --dry-run --Werror "${files[@]}"
    # Version 14 does not know .cjs (JavaScript that node reads as CommonJS) by its name.
    mapfile -t cjs < <(git ls-files '*.cjs')
    for file in "${cjs[@]}"; do
      clang-format-14 --dry-run --Werror --assume-filename="$file.js" < "$file"
    done
    # Every script that starts with a shell's #! line.
    mapfile -t shells < <(git ls-files -z | xargs -0 awk 'FNR == 1 && /^#!.*[\/ ](ba)?sh( |$)/ {print FILENAME} {nextfile}')
    shellcheck "${shells[@]}"
    echo "quarry: $((${#files[@]} + ${#cjs[@]})) files follow the house format; ${#shells[@]} shell scripts pass shellcheck"
    ;;
  web | build-web)
    if [[ $cmd == build-web ]]; then setup "${WEB_PACKAGES[@]}" "${BROWSER_PACKAGES[@]}"; else setup "${WEB_PACKAGES[@]}"; fi
    web_modules
    build web
    [[ $cmd == build-web ]] && exit 0
    port="${1:-8000}"
    echo "quarry: serving the game at http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
    ;;
  install)
    # At once, so that commands run side by side (as CI runs them) find nothing
    # to install: apt cannot run twice at a time.
    setup "${TEST_PACKAGES[@]}" "${FORMAT_PACKAGES[@]}" "${CLANG_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}" \
      "${WEB_PACKAGES[@]}" "${BROWSER_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    if ! command -v npm >/dev/null; then setup npm; fi
    ;;
  package)
    setup "${PACKAGE_PACKAGES[@]}"
    package
    ;;
  package-check)
    setup "${PACKAGE_PACKAGES[@]}" "${PACKAGE_CHECK_PACKAGES[@]}"
    package
    scripts/package-check.sh build/release/package/quarry_*.deb build/package-check
    ;;
  *)
    echo "usage: ./quarry.sh play [game options] | test | test-asan | test-tsan | test-clang | check-format |" \
      "install | package | package-check | fuzz [SECONDS [TARGET...]] | web [PORT] | build-web" >&2
    exit 2
    ;;
esac
