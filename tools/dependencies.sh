# shellcheck shell=bash
# shellcheck enable=check-extra-masked-returns  # see .shellcheckrc
# shellcheck disable=SC2034  # the sets are used by the scripts that source this file
# The one list of what razg needs: Debian's packages by set, and what each stands for on a
# system without apt (its upstream name and the lowest version the build declares or was
# tested with, Debian 12's).  The README's "Other systems" section points here.

build_packages=(build-essential cmake ninja-build pkg-config
                qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n fonts-liberation2
                libcli11-dev nlohmann-json3-dev python3 python3-polib)
test_packages=(googletest libgtest-dev libgmock-dev libbenchmark-dev
               desktop-file-utils appstream clang-format dpkg-dev fonts-urw-base35
               qt6-base-private-dev man-db
               xvfb dbus at-spi2-core python3-gi gir1.2-atspi-2.0 bats python3-hypothesis
               gnupg gpgv sqv)
clang_packages=(clang libclang-rt-dev)
lint_packages=(shellcheck clang-format)
deb_packages=(lintian)
deb_build_packages=(dpkg-dev file)  # dpkg-shlibdeps, and file, by which CPack finds the programs
clean_room_packages=(mmdebstrap debian-archive-keyring mount)
# A release is built in clean roots made by mmdebstrap, each file twice, and the copies are
# compared with diffoscope; the second copy's locale is compiled from the locales package.
release_packages=("${clean_room_packages[@]}" diffoscope-minimal locales)
# A signed release's SHA256SUMS.asc is made with gpg and checked with gpgv; the scripts' tests
# check it with Sequoia's sqv too, as the README tells users to.
sign_packages=(gnupg gpgv)
# The offline page: the calculation compiled to WebAssembly with Clang and the WASI
# sysroot; the site's icons drawn by librsvg and the site zipped.
case $(codename) in
bookworm) llvm=14 ;;
*) llvm=19 ;;  # trixie's
esac
web_build_packages=(clang lld wasi-libc "libc++-$llvm-dev-wasm32" "libc++abi-$llvm-dev-wasm32"
                    "libclang-rt-$llvm-dev-wasm32" python3 python3-polib python3-rcssmin binaryen esbuild zopfli
                    librsvg2-bin zip)
# The tests run in two engines: Chromium, and WebKit (Safari's) by its WebDriver and
# MiniBrowser under Xvfb, in a locale of the language it is to prefer (compiled from locales).
web_packages=("${web_build_packages[@]}" chromium chromium-driver python3-selenium webkit2gtk-driver xvfb
              locales)
# Cross-building for Windows (32-bit, win32 threads, for XP SP3 on; the posix compiler only
# builds the probe the XP import check must refuse) and running the programs under 32-bit
# wine on a virtual display. wine32 is an i386 package: tools/windows.sh adds that
# architecture first.
windows_build_packages=(g++-mingw-w64-i686-win32 binutils-mingw-w64-i686 googletest
                        libcli11-dev nlohmann-json3-dev zip python3 python3-pefile python3-polib)
windows_packages=("${windows_build_packages[@]}" g++-mingw-w64-i686-posix unzip wine wine32:i386
                  xvfb xauth xdotool x11-utils openbox imagemagick fonts-liberation2 locales)
# On a machine that runs no 32-bit programs the tests run an x86_64 build under 64-bit wine;
# fontTools makes wine 8.0's layout font (tools/windows.sh).
windows64_packages=(g++-mingw-w64-x86-64-win32 wine64 python3-fonttools)

declare -A upstream=(
    [build-essential]="a C++20 compiler: GCC >= 12 or Clang >= 14"
    [cmake]="CMake >= 3.25"
    [ninja-build]="Ninja (else CMake's default generator)"
    [pkg-config]="pkg-config"
    [qt6-base-dev]="Qt >= 6.4: Widgets, Test and their tools (moc, uic, rcc), with OpenGL headers"
    [qt6-translations-l10n]="Qt's own translations (the Russian one is loaded at start)"
    [fonts-liberation2]="Liberation Sans, or another font metric-compatible with Arial"
    [libcli11-dev]="CLI11 >= 2.0"
    [nlohmann-json3-dev]="nlohmann-json >= 3.9"
    [googletest]="GoogleTest and GoogleMock >= 1.12"
    [libbenchmark-dev]="Google Benchmark >= 1.7"
    [desktop-file-utils]="desktop-file-validate (desktop-file-utils)"
    [appstream]="appstreamcli (AppStream >= 0.16)"
    [clang-format]="clang-format >= 14"
    [dpkg-dev]="dpkg-shlibdeps (dpkg-dev), for the Debian package"
    [fonts-urw-base35]="Nimbus Sans (URW base35 fonts), for the font fallback test"
    [man-db]="man (man-db), to check the man pages"
    [qt6-base-private-dev]="Qt's platform headers (QPA), for the tests that listen as a screen reader"
    [xvfb]="Xvfb"
    [bats]="Bats >= 1.8, for the scripts' tests"
    [gnupg]="GnuPG 2 (gpg, gpg-agent) and gpgv, to sign a release and for the scripts' tests"
    [sqv]="Sequoia's sqv, for the scripts' tests of a signed release"
    [python3-hypothesis]="Python 3 with Hypothesis >= 6, for the catalogue reader's property tests"
    [at-spi2-core]="AT-SPI 2 (at-spi2-core) with its GObject introspection data and Python's gi, D-Bus"
    [clang]="Clang >= 14 with its sanitizer runtime"
    [shellcheck]="ShellCheck"
    [lintian]="lintian"
    [mmdebstrap]="mmdebstrap"
    [diffoscope-minimal]="diffoscope, to show how two builds of a release differ"
    [locales]="the glibc locale sources (localedef), for a second locale in the release's builds"
    [g++-mingw-w64-i686-win32]="mingw-w64 GCC for i686 with win32 threads"
    [wine]="wine with its 32-bit part"
    [g++-mingw-w64-x86-64-win32]="mingw-w64 GCC for x86_64 with win32 threads (where no 32-bit program runs)"
    [wine64]="wine's 64-bit loader (where no 32-bit program runs)"
    [python3-fonttools]="Python 3 with fontTools (for wine 8's layout font)"
    [xdotool]="xdotool"
    [python3-pefile]="Python 3 with pefile"
    [wasi-libc]="Clang and lld with wasi-libc and libc++ for wasm32 (or -DRAZG_WEB=OFF)"
    [python3-rcssmin]="Python 3 with rcssmin"
    [esbuild]="esbuild, which minifies the page's script"
    [binaryen]="binaryen's wasm-opt, which shrinks the page's module"
    [zopfli]="zopfli, which packs the page's module"
    [python3-polib]="Python 3 with polib, which makes the catalogue of texts into C++"
    [chromium]="Chromium with its ChromeDriver, and Python's selenium, for the page's tests"
    [webkit2gtk-driver]="WebKitGTK >= 2.40's WebDriver and MiniBrowser, for the page's tests in WebKit"
    [librsvg2-bin]="librsvg's rsvg-convert, which draws the site's icons"
    [zip]="Info-ZIP's zip"
)
