#!/usr/bin/env bash
# Sets up everything the build and the tests need on a Debian or Ubuntu machine.
#
# System packages come from the machine's own apt sources. SDL3 and libchdr are
# taken from the system when it has them; otherwise they are built once from
# Debian's source packages of a newer release into .deps/ in the checkout. The
# sources are fetched through the machine's own mirror with the newer suite added
# for sources only, in a private apt state folder: the system's package sources
# are left as they are. Running it again does nothing.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
deps="$top/.deps"
prefix="$deps/prefix"
jobs=$(nproc 2>/dev/null || echo 2)

log() { printf 'deps: %s\n' "$*"; }

packages=(
    # build
    build-essential g++ cmake ninja-build pkg-config binutils dpkg-dev xz-utils ca-certificates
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

apt_state="$deps/apt"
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

# Fetch and unpack a source package into $deps/src/NAME, trying the suites in turn and
# taking the first whose files all arrive.
fetch_source() {
    local name=$1 suite dir
    dir="$deps/src/$name"
    [ -f "$dir/.unpacked" ] && return 0
    for suite in trixie forky sid; do
        rm -rf "$deps/download/$name" "$dir"
        mkdir -p "$deps/download/$name"
        private_apt "$suite" || continue
        if (cd "$deps/download/$name" && apt-get "${apt_opts[@]}" source --download-only -qq "$name" >/dev/null 2>&1); then
            local dsc
            dsc=$(ls "$deps/download/$name"/*.dsc | head -n 1)
            mkdir -p "$deps/src"
            (cd "$deps/download/$name" && dpkg-source --no-check -x "$(basename "$dsc")" "$dir" >/dev/null)
            touch "$dir/.unpacked"
            log "$name source from $suite"
            return 0
        fi
        log "$name: the source in $suite is incomplete, trying the next suite"
    done
    log "could not fetch the source of $name"
    return 1
}

cmake_build() {
    local name=$1
    shift
    cmake -S "$deps/src/$name" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib "$@" >/dev/null
    cmake --build "$deps/build/$name" -j "$jobs" >/dev/null
    cmake --install "$deps/build/$name" >/dev/null
}

build_sdl3() {
    if pkg-config --exists 'sdl3 >= 3.2.0' 2>/dev/null; then return 0; fi
    if [ -f "$prefix/.sdl3" ]; then return 0; fi
    fetch_source libsdl3
    log "building SDL3"
    cmake_build libsdl3 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TESTS=OFF -DSDL_TEST_LIBRARY=OFF \
        -DSDL_EXAMPLES=OFF -DSDL_INSTALL_TESTS=OFF -DSDL_RPATH=ON
    touch "$prefix/.sdl3"
}

build_libchdr() {
    if pkg-config --exists libchdr 2>/dev/null; then return 0; fi
    if [ -f "$prefix/.libchdr" ]; then return 0; fi
    fetch_source libchdr
    log "building libchdr"
    cmake_build libchdr -DBUILD_SHARED_LIBS=ON -DINSTALL_STATIC_LIBS=OFF -DWITH_SYSTEM_ZLIB=ON \
        -DWITH_SYSTEM_ZSTD=ON
    touch "$prefix/.libchdr"
}

install_packages
build_sdl3
build_libchdr
