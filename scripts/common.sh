# Shared by scripts/test, scripts/demo, scripts/screenshots and scripts/bench.
# Source it; do not run it.

VELKOR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# What the build needs is in debian/control (its Build-Depends, read by
# velkor_install_packages); this list holds only what the tests, the demo, the benchmarks and
# the packaging tools need beyond it.
VELKOR_PACKAGES=(
    dpkg-dev ccache libqt5svg5
    libbenchmark-dev clang libclang-rt-dev
    time
    fonts-wqy-zenhei adwaita-icon-theme shared-mime-info qttranslations5-l10n
    xvfb xauth x11-apps imagemagick xdotool xclip
    opencc desktop-file-utils appstream file lintian
    devscripts appstream-compose libglib2.0-bin libcap2-bin man-db
)

# Installs the Debian packages that are missing (with sudo when not root): the list above,
# then the build dependencies that debian/control names, tests' included.
velkor_install_packages()
{
    local missing=()
    local p
    for p in "${VELKOR_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    local updated=0
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        "${sudo[@]}" apt-get update -qq
        updated=1
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    (cd "$VELKOR_ROOT" && dpkg-checkbuilddeps >/dev/null 2>&1) && return 0
    echo "Installing the build dependencies of debian/control"
    [ $updated -eq 1 ] || "${sudo[@]}" apt-get update -qq
    (cd "$VELKOR_ROOT" && DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get build-dep -y -qq \
        --no-install-recommends ./)
}

# velkor_build DIR [cmake options...]: configures and builds everything into DIR.
# VELKOR_BUILD_TARGETS limits the build to the targets it names.
velkor_build()
{
    local dir=$1
    shift
    local launcher=()
    # Several checkouts of the project on one machine share compiled objects through ccache
    # when it is there; paths relative to the checkout make their objects interchangeable.
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$VELKOR_ROOT}
    fi
    cmake -S "$VELKOR_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
    local targets=()
    [ -n "${VELKOR_BUILD_TARGETS:-}" ] && targets=(--target ${VELKOR_BUILD_TARGETS})
    cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
}

# velkor_demo_fleet BIN DIR: gets a simulated device fleet ready under DIR: firmware images
# for the update dialog in the client's data folder under DIR/data (no real firmware ships
# with the project; run the client with XDG_DATA_HOME=DIR/data to see them), the
# simulator's configuration DIR/fleet.ini and sample programs in the storage of every
# device that has none yet (DIR/storage/CODE). Start the simulator with
# "BIN/velkor-devsim --config DIR/fleet.ini", inside velkor_in_netns only. Every device has
# FAT names (nocase) and keeps its two configuration files in its root, as real ones do.
#   K7P  A1  U-code from the router  127.0.0.11
#   C6F  A6  fixed IP                127.0.0.12
#   R3S  A3  fixed IP                127.0.0.13
velkor_demo_fleet()
{
    local bin=$1 dir=$2
    local f code
    # The client's organisation and application names make its data folder.
    local apps="$dir/data/tarmeld/VelkorBrowser/apps"
    mkdir -p "$apps" "$dir"
    for f in udisk_update.bin cf_update.bin dnc_wififs.fw; do
        "$bin/velkor-devsim" --make-firmware "$apps/$f" --firmware-version 2.05 --size 262144 >/dev/null
    done
    cat >"$dir/fleet.ini" <<INI
[K7P]
type=A1
mode=2
addr=127.0.0.11
root=$dir/storage/K7P
remark=车床一号
wifi=Workshop-AP
nocase=true

[C6F]
type=A6
mode=1
addr=127.0.0.12
root=$dir/storage/C6F
remark=线切割CF卡头
wifi=Workshop-AP
nocase=true

[R3S]
type=A3
mode=1
addr=127.0.0.13
root=$dir/storage/R3S
remark=RS232文件服务器
wifi=Workshop-AP
nocase=true
INI
    for code in K7P C6F R3S; do
        if [ ! -d "$dir/storage/$code" ]; then
            mkdir -p "$dir/storage/$code"
            "$bin/velkor-devsim" --populate "$dir/storage/$code" >/dev/null
            for f in V1 V2; do
                printf 'code=%s\n' "$code" \
                    >"$dir/storage/$code/F94906DF-601F-47EC-BF52-2A7821BBE975.CONFIG.$f"
            done
        fi
    done
}

# velkor_fail_on_skips LOG: fails, naming them, when the tests of a ctest log (--output-log)
# skipped anything. QtTest counts a skipped function as passed, so a check that could not run
# would look green. The documentation screenshots are skipped by design unless
# VELKOR_SCREENSHOT_DIR asks for them.
velkor_fail_on_skips()
{
    local log=$1
    if ! grep -q 'tests passed' "$log" 2>/dev/null; then
        echo "No ctest summary in $log: cannot tell whether tests skipped." >&2
        return 1
    fi
    # Parallel runs may put "N: " before a test's lines.
    local skips
    skips=$(grep -E '^([0-9]+: )?SKIP +:' "$log" || true)
    if [ -z "${VELKOR_SCREENSHOT_DIR:-}" ]; then
        skips=$(grep -vE '^([0-9]+: )?SKIP +: [A-Za-z_]+::screenshots\(\) VELKOR_SCREENSHOT_DIR not set *$' \
            <<<"$skips" || true)
    fi
    if [ -n "$skips" ]; then
        echo "Tests skipped inside the test namespace (a skip hides a check that did not run):" >&2
        echo "$skips" >&2
        return 1
    fi
}

# velkor_demo_catalogue BIN: adds the demo fleet to the catalogue of the settings profile in
# XDG_CONFIG_HOME, as a user adds devices: K7P by U-code, the two fixed-IP devices by address.
# Needs the simulator of velkor_demo_fleet running, inside velkor_in_netns.
velkor_demo_catalogue()
{
    local bin=$1
    local target
    for target in K7P "--ip 127.0.0.12" "--ip 127.0.0.13"; do
        # shellcheck disable=SC2086 # "--ip ADDRESS" is two arguments
        "$bin/velkorctl" add $target >/dev/null || {
            echo "velkorctl add $target failed" >&2
            return 1
        }
    done
}

# velkor_in_netns COMMAND...: runs the command in a network namespace of its own, with lo
# up and a veth pair (10.88.0.1/24, broadcast 10.88.0.255) that cannot reach any other
# machine. Nothing run this way can send a packet off this machine.
velkor_in_netns()
{
    local setup='
        set -e
        ip link set lo up
        ip link add velkor0 type veth peer name velkor1
        ip addr add 10.88.0.1/24 broadcast 10.88.0.255 dev velkor0
        ip link set velkor0 up
        ip link set velkor1 up
        exec "$@"'
    if unshare -rn true 2>/dev/null; then
        unshare -rn bash -c "$setup" velkor-netns "$@"
    elif [ "$(id -u)" -eq 0 ]; then
        unshare -n bash -c "$setup" velkor-netns "$@"
    else
        echo "Cannot create a network namespace (user namespaces are off and this is not root)." >&2
        return 1
    fi
}

# velkor_test_server_start: starts the PostgreSQL servers the tests of the plant database
# use, each a private cluster in a folder of its own under the temporary folder, reached on a
# Unix socket only (no TCP port), and stops them when the calling shell exits (it sets the
# EXIT trap; velkor_test_server_stop stops them earlier). Run by the postgres account when
# root, else by the current user. Exports for the tests:
#   VELKOR_TEST_PG          the URI of the shared server (superuser velkor)
#   VELKOR_TEST_PG_OUTAGE   a second server that one test stops and starts again...
#   VELKOR_TEST_PG_CONTROL  ...by writing "stop" or "start" into this FIFO
# A Unix socket reaches into the network namespaces of velkor_in_netns, which share the
# file system; its folder is open to everyone, since the namespace's root is not the
# server's account.
velkor_test_server_start()
{
    local bin
    bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    if [ ! -x "$bin/initdb" ]; then
        echo "PostgreSQL is not installed (package postgresql)" >&2
        return 1
    fi
    VELKOR_PG_ROOT=$(mktemp -d --tmpdir velkor-pg.XXXXXX)
    chmod 755 "$VELKOR_PG_ROOT"
    VELKOR_PG_AS=()
    if [ "$(id -u)" -eq 0 ]; then
        VELKOR_PG_AS=(runuser -u postgres --)
    fi
    VELKOR_PG_BIN=$bin
    trap velkor_test_server_stop EXIT
    local name
    for name in shared outage; do
        _velkor_pg_cluster "$VELKOR_PG_ROOT/$name" || return 1
    done
    export VELKOR_TEST_PG="postgresql:///postgres?host=$VELKOR_PG_ROOT/shared/socket&user=velkor"
    export VELKOR_TEST_PG_OUTAGE="postgresql:///postgres?host=$VELKOR_PG_ROOT/outage/socket&user=velkor"
    export VELKOR_TEST_PG_CONTROL=$VELKOR_PG_ROOT/control
    mkfifo -m 666 "$VELKOR_TEST_PG_CONTROL"
    _velkor_pg_control "$VELKOR_PG_ROOT/outage" &
    VELKOR_PG_CONTROL_PID=$!
}

# _velkor_pg_cluster DIR: a new cluster in DIR/data, started, its socket in DIR/socket.
# Trust for the superuser velkor on the socket; every other role signs in with its password.
_velkor_pg_cluster()
{
    local dir=$1
    mkdir -m 755 "$dir" "$dir/socket"
    [ ${#VELKOR_PG_AS[@]} -eq 0 ] || chown postgres: "$dir" "$dir/socket"
    if ! "${VELKOR_PG_AS[@]}" "$VELKOR_PG_BIN/initdb" -D "$dir/data" -U velkor -E UTF8 \
        --locale=C.UTF-8 --auth-local=trust --auth-host=reject >"$dir/initdb.log" 2>&1; then
        cat "$dir/initdb.log" >&2
        return 1
    fi
    printf 'local all velkor trust\nlocal all all scram-sha-256\n' |
        "${VELKOR_PG_AS[@]}" tee "$dir/data/pg_hba.conf" >/dev/null
    _velkor_pg_ctl "$dir" start
}

_velkor_pg_ctl()
{
    local dir=$1 action=$2
    # Speed over durability: the clusters live as long as one run.
    "${VELKOR_PG_AS[@]}" "$VELKOR_PG_BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -s \
        -o "-c listen_addresses='' -c unix_socket_directories='$dir/socket' \
            -c unix_socket_permissions=0777 -c fsync=off -c synchronous_commit=off \
            -c full_page_writes=off -c max_connections=200" \
        "$action" -m fast
}

# Serves the control FIFO: each line read is a pg_ctl action for the cluster in DIR.
_velkor_pg_control()
{
    local dir=$1 action
    while :; do
        read -r action <"$VELKOR_TEST_PG_CONTROL" || continue
        case $action in
        stop | start) _velkor_pg_ctl "$dir" "$action" || true ;;
        quit) return 0 ;;
        esac
    done
}

velkor_test_server_stop()
{
    [ -n "${VELKOR_PG_ROOT:-}" ] || return 0
    if [ -n "${VELKOR_PG_CONTROL_PID:-}" ]; then
        echo quit >"$VELKOR_TEST_PG_CONTROL" &
        wait "$VELKOR_PG_CONTROL_PID" 2>/dev/null || true
    fi
    local name
    for name in shared outage; do
        [ -f "$VELKOR_PG_ROOT/$name/data/postmaster.pid" ] &&
            _velkor_pg_ctl "$VELKOR_PG_ROOT/$name" stop 2>/dev/null
    done
    rm -rf "$VELKOR_PG_ROOT"
    VELKOR_PG_ROOT=
}
