#!/usr/bin/env bash
# Refreshes the pictures under resources/res from Debian's adwaita-icon-theme
# (CC-BY-SA-3.0 or LGPL-3, see resources/ICONS-LICENSE). The results are committed; the
# build does not run this script.
set -euo pipefail
src=/usr/share/icons/Adwaita
out=$(cd "$(dirname "$0")" && pwd)/res
mkdir -p "$out"
while read -r name from; do
    cp "$src/$from" "$out/$name"
done <<'LIST'
add.png 48x48/legacy/list-add.png
cloud.png 48x48/legacy/network-wireless.png
update.png 48x48/legacy/system-software-update.png
udisknormal.png 48x48/devices/media-removable.png
link.png 48x48/legacy/insert-link.png
about.png 48x48/legacy/help-about.png
delete.png 48x48/legacy/edit-delete.png
udisk.png 48x48/devices/drive-removable-media.png
dnc.png 48x48/legacy/modem.png
cnccf.png 48x48/legacy/media-eject.png
help.png 48x48/legacy/help-browser.png
file.png 48x48/mimetypes/text-x-generic.png
start.png 48x48/legacy/bookmark-new.png
back.png 48x48/legacy/go-previous.png
home.png 48x48/legacy/go-home.png
refresh.png 48x48/legacy/view-refresh.png
config.png 48x48/legacy/preferences-system.png
rc.png 48x48/legacy/software-update-available.png
down.png 48x48/legacy/go-down.png
right.png 48x48/legacy/go-next.png
LIST
convert "$src/48x48/devices/drive-removable-media.png" -resize 32x32 "$out/themain.ico"
# The about box picture: the device icon on a wide banner.
convert -size 420x96 xc:'#2b6cb0' \
    \( "$src/48x48/devices/drive-removable-media.png" -resize 72x72 \) -gravity west -geometry +16+0 -composite \
    \( "$src/48x48/legacy/network-wireless.png" -resize 56x56 \) -gravity east -geometry +16+0 -composite \
    "$out/mian.png"
