# shellcheck shell=bash
# Helpers shared by the install test and the package check.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expect_file() {
    [ -f "$1" ] || fail "missing $1"
}

# Starts program $1 from folder $2 on a private X server and prints one word:
#   icon       it was still running after 3 s and its shown window carries an icon image
#   no-icon    it was still running after 3 s and its shown window has no icon
#   no-window  it was still running but showed no window within 30 s (a loaded machine is slow)
#   exited:N   it ended by itself with status N
window_icon_state() {
    # shellcheck disable=SC2016 # the script expands its own arguments
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
        exe=$1 dir=$2
        cd "$dir" || exit 1
        QT_QPA_PLATFORM=xcb "$exe" >/dev/null 2>&1 &
        pid=$!
        state=no-window
        for _ in $(seq 150); do
            sleep 0.2
            if ! kill -0 "$pid" 2>/dev/null; then
                wait "$pid"
                echo "exited:$?"
                exit 0
            fi
            for id in $(xwininfo -root -children | awk "/^ +0x/ { print \$1 }"); do
                xwininfo -id "$id" | grep -q "Map State: IsViewable" || continue
                # With format 32c the property reads "width, height, pixels...".
                if xprop -id "$id" -f _NET_WM_ICON 32c _NET_WM_ICON \
                        | grep -Eq "= [1-9][0-9]*, [1-9][0-9]*, "; then
                    state=icon
                else
                    state=no-icon
                fi
            done
            [ "$state" != no-window ] && break
        done
        sleep 2
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            echo "exited:$?"
            exit 0
        fi
        kill "$pid"
        wait "$pid" 2>/dev/null
        echo "$state"
    ' window_icon_state "$1" "$2"
}

# Starts program $1 with the file $3 from folder $2 on a private X server and prints the title
# of the first window it shows within 30 s, or "no-window" / "exited:N".
window_title_of() {
    # shellcheck disable=SC2016 # the script expands its own arguments
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
        exe=$1 dir=$2 file=$3
        cd "$dir" || exit 1
        QT_QPA_PLATFORM=xcb "$exe" "$file" >/dev/null 2>&1 &
        pid=$!
        title=no-window
        for _ in $(seq 150); do
            sleep 0.2
            if ! kill -0 "$pid" 2>/dev/null; then
                wait "$pid"
                echo "exited:$?"
                exit 0
            fi
            for id in $(xwininfo -root -children | awk "/^ +0x/ { print \$1 }"); do
                xwininfo -id "$id" | grep -q "Map State: IsViewable" || continue
                name=$(xprop -id "$id" -notype _NET_WM_NAME | sed -n "s/^_NET_WM_NAME = \"\(.*\)\"$/\1/p")
                case "$name" in *.ctt*) title=$name ;; *) [ -n "$name" ] && title=$name ;; esac
            done
            case "$title" in *.ctt*) break ;; esac
        done
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        echo "$title"
    ' window_title_of "$1" "$2" "$3"
}
