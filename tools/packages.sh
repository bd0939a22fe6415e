# Sourced by run.sh and test.sh: the Debian packages that the project needs, and how to get them.

BUILD_PACKAGES=(
    g++ cmake ninja-build pkg-config ccache mold
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libgl1 libegl1 libgl1-mesa-dri
    librsvg2-dev libcairo2-dev libharfbuzz-dev libjpeg-dev libturbojpeg0-dev libpng-dev fonts-vollkorn
    libbox2d-dev libpugixml-dev nlohmann-json3-dev zlib1g-dev libcurl4-openssl-dev libcli11-dev libgtest-dev
    sox libsox-fmt-base abcmidi fluidsynth fluidr3mono-gm-soundfont
)
TEST_PACKAGES=(clang-format xvfb xauth xdotool openbox)
# The fuzzers, and their sanitizers' runtime.
FUZZ_PACKAGES=(clang libclang-rt-dev)

install_missing() {
    if ! command -v apt-get >/dev/null; then
        echo "No apt here. If the build fails, install your system's equivalents of: $*"
        return
    fi

    local package missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing: ${missing[*]}"
    local as_root=()
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
