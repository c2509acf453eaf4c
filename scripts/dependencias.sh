# Sourced by play.sh and test.sh: installs the Debian packages the build needs.
paquetes=(
    build-essential cmake pkg-config clang
    libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev libsdl-gfx1.2-dev
    libexpat1-dev libgtest-dev libgmock-dev libbenchmark-dev
    # a second RAR reader, to check that it reads our archives
    unar
    # the data-pack builder: drawings, fonts, music, voices and Ogg Vorbis
    librsvg2-dev libcairo2-dev libfontconfig-dev libfluidsynth-dev fluid-soundfont-gm
    libvorbis-dev libogg-dev libespeak-ng-dev
    ttf-bitstream-vera fonts-lato fonts-leckerli-one fonts-comic-neue
    # the end-to-end test: a virtual X server, window caption and screenshot
    libx11-dev xvfb x11-utils imagemagick
)

faltan=()
for p in "${paquetes[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        faltan+=("$p")
    fi
done

if [ ${#faltan[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        echo "Instalando: ${faltan[*]}"
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${faltan[@]}"
    else
        echo "Faltan paquetes. Instálalos con:"
        echo "  sudo apt-get update && sudo apt-get install -y ${faltan[*]}"
        exit 1
    fi
fi
