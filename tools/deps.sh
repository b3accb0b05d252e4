#!/usr/bin/env bash
# Sets up everything the build and the tests need on a Debian or Ubuntu machine.
#
# System packages come from the machine's own apt sources. SDL3 and libchdr are
# taken from the system when it has them; otherwise they are built from Debian's
# source packages of a newer release, once per machine: each into a folder of its
# own under the user's cache ($XDG_CACHE_HOME/zelt/deps, else ~/.cache/zelt/deps),
# named by its version and its build recipe, which every checkout links from
# .deps/NAME. A copy whose files no longer match the list of sums kept beside
# them, or one made by another recipe, is built again. The sources are fetched
# through the machine's own mirror with the newer suite added for sources only,
# in a private apt state folder: the system's package sources are left as they
# are. Running it again does nothing.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
deps="$top/.deps"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/zelt/deps"
jobs=$(nproc 2>/dev/null || echo 2)

log() { printf 'deps: %s\n' "$*"; }

packages=(
    # build, with a compiler cache
    build-essential g++ cmake ninja-build pkg-config binutils dpkg-dev xz-utils ca-certificates
    ccache
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
    # what SDL needs to talk to the desktop, audio and GPU
    libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxfixes-dev libxi-dev libxss-dev
    libxtst-dev libxinerama-dev libxkbcommon-dev libwayland-dev wayland-protocols libdecor-0-dev
    libegl-dev libgl-dev libgles-dev libdrm-dev libgbm-dev libvulkan-dev libasound2-dev
    libpulse-dev libudev-dev libdbus-1-dev
    # what libchdr needs
    libzstd-dev
    # shaders
    glslang-tools spirv-tools
    # the fuzz targets: clang with libFuzzer and the sanitizer runtimes, the symbolizer
    clang libclang-rt-dev llvm
    # test tools: archives, disc images, the sound CPU's compiler, a reference ARM CPU, an
    # audio encoder, a display and a GPU
    zip unzip xorriso mame-tools gcc-arm-none-eabi libnewlib-arm-none-eabi xvfb xauth
    mesa-vulkan-drivers python3 python3-pil clang-format qemu-user ffmpeg
)

sudo_cmd=()
if [ "$(id -u)" != 0 ]; then sudo_cmd=(sudo); fi

install_packages() {
    local missing=() p
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    log "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The machine's own Debian mirror: the first binary source of the release we run on.
system_mirror() {
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    {
        # deb822 files
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] || continue
            awk -v want="$codename" '
                /^[[:space:]]*$/ { if (deb && uri != "" && suites ~ ("(^| )" want "( |$)")) print uri; deb = 0; uri = ""; suites = ""; next }
                /^Types:/ { deb = ($0 ~ /(^|[ :])deb( |$)/) }
                /^URIs:/ { uri = $2 }
                /^Suites:/ { $1 = ""; suites = $0; sub(/^ /, "", suites) }
                END { if (deb && uri != "" && suites ~ ("(^| )" want "( |$)")) print uri }
            ' "$f"
        done
        # one-line files
        cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
            awk -v want="$codename" '$1 == "deb" { i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ } if ($(i + 1) == want) print $i }'
    } | grep -v -- '-security' | head -n 1
}

apt_state="$cache/apt"
apt_opts=()

private_apt() {
    local suite=$1 mirror keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    mirror=$(system_mirror)
    if [ -z "$mirror" ]; then
        log "cannot find this machine's Debian mirror in its apt sources"
        return 1
    fi
    mkdir -p "$apt_state/lists/partial" "$apt_state/cache/archives/partial"
    echo "deb-src [signed-by=$keyring] $mirror $suite main" >"$apt_state/sources.list"
    apt_opts=(-o "Dir::Etc::SourceList=$apt_state/sources.list" -o "Dir::Etc::SourceParts=$apt_state/none"
        -o "Dir::State::Lists=$apt_state/lists" -o "Dir::Cache=$apt_state/cache"
        -o "APT::Sandbox::User=root")
    apt-get "${apt_opts[@]}" update -qq
}

# Fetch and unpack a source package into $work/src/NAME, trying the suites in turn and
# taking the first whose files all arrive; prints the source version.
fetch_source() {
    local name=$1 suite dir dsc
    dir="$work/src/$name"
    for suite in trixie forky sid; do
        rm -rf "$work/download/$name" "$dir"
        mkdir -p "$work/download/$name" "$work/src"
        private_apt "$suite" >&2 || continue
        if (cd "$work/download/$name" && apt-get "${apt_opts[@]}" source --download-only -qq "$name" >/dev/null 2>&1); then
            dsc=$(ls "$work/download/$name"/*.dsc | head -n 1)
            (cd "$work/download/$name" && dpkg-source --no-check -x "$(basename "$dsc")" "$dir" >/dev/null)
            log "$name source from $suite" >&2
            sed -n 's/^Version: //p' "$dsc" | head -n 1
            return 0
        fi
        log "$name: the source in $suite is incomplete, trying the next suite" >&2
    done
    log "could not fetch the source of $name" >&2
    return 1
}

# The sums of every file of a built copy, kept in it as .sums.
seal() { (cd "$1" && find . -type f ! -name .sums -print0 | sort -z | xargs -0 sha256sum >.sums); }
intact() { [ -f "$1/.sums" ] && (cd "$1" && sha256sum --quiet --status -c .sums); }

# Builds library NAME with CMake options OPTS into the cache, once per version and recipe,
# and links the checkout's .deps/NAME to it. The recipe is the options' sum: a copy built
# with other options is not taken.
cached_build() {
    local name=$1 recipe link copy version
    shift
    recipe=$(printf '%s\n' "$@" | sha256sum | cut -c1-12)
    link="$deps/$name"
    # This checkout's copy, or another checkout's of the same recipe, when intact.
    for copy in $(readlink -f "$link" 2>/dev/null) $(ls -d "$cache/$name"-*-"$recipe" 2>/dev/null | sort -rV); do
        case "$copy" in "$cache/$name"-*-"$recipe") ;; *) continue ;; esac
        if intact "$copy"; then
            mkdir -p "$deps"
            [ "$(readlink "$link" 2>/dev/null)" = "$copy" ] || ln -sfn "$copy" "$link"
            return 0
        fi
        log "$copy is damaged: building $name again"
        rm -rf "$copy"
    done
    work=$(mktemp -d "$cache/work.XXXXXX")
    version=$(fetch_source "$name")
    copy="$cache/$name-$version-$recipe"
    log "building $name $version into $copy"
    cmake -S "$work/src/$name" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$copy" -DCMAKE_INSTALL_LIBDIR=lib "$@" >/dev/null
    cmake --build "$work/build" -j "$jobs" >/dev/null
    rm -rf "$copy"
    cmake --install "$work/build" >/dev/null
    seal "$copy"
    rm -rf "$work"
    mkdir -p "$deps"
    ln -sfn "$copy" "$link"
}

build_sdl3() {
    if pkg-config --exists 'sdl3 >= 3.2.0' 2>/dev/null; then return 0; fi
    cached_build libsdl3 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TESTS=OFF -DSDL_TEST_LIBRARY=OFF \
        -DSDL_EXAMPLES=OFF -DSDL_INSTALL_TESTS=OFF -DSDL_RPATH=ON
}

build_libchdr() {
    if pkg-config --exists libchdr 2>/dev/null; then return 0; fi
    cached_build libchdr -DBUILD_SHARED_LIBS=ON -DINSTALL_STATIC_LIBS=OFF -DWITH_SYSTEM_ZLIB=ON \
        -DWITH_SYSTEM_ZSTD=ON
}

install_packages
# The compiler cache that CMakeLists.txt has every build use: its size limit, ccache's own
# setting, holds every build of the tree (the plain, sanitizer, thread-sanitizer and fuzz
# builds, under 2 GB each) with room for a few versions of each.
CCACHE_DIR="${XDG_CACHE_HOME:-$HOME/.cache}/zelt/ccache" ccache --max-size=12G >/dev/null
mkdir -p "$cache"
# One set-up at a time per machine: two checkouts share the cache.
exec 9>"$cache/.lock"
flock 9
work=
trap '[ -z "$work" ] || rm -rf "$work"' EXIT
build_sdl3
build_libchdr
