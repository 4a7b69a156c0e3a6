#!/usr/bin/env python3
"""web-site.py BUILT SITE — puts the web app together in SITE: the compiled files from BUILT
(propbox.js, .wasm, .worker.js, .data), the page (engine/web/page), the remote configuration served beside
it, the icons drawn from the app's art, and the service worker with the list of every file and
a version made from their contents."""
import hashlib
import json
import re
import shutil
import subprocess
import sys
from pathlib import Path

root = Path(__file__).resolve().parent.parent
built, site = Path(sys.argv[1]), Path(sys.argv[2])
if site.exists():
    shutil.rmtree(site)
site.mkdir(parents=True)

for name in ["propbox.js", "propbox.wasm", "propbox.worker.js", "propbox.data"]:
    shutil.copy2(built / name, site / name)
for name in ["index.html", "app.js", "manifest.webmanifest"]:
    shutil.copy2(root / "engine/web/page" / name, site / name)
shutil.copy2(root / "assets/config/remote_config.json", site / "remote_config.json")

# The icon: the classic time bomb of the catalogue on the app's stage colour.
art = (root / "assets/art/bombs/classic.svg").read_text()
inner = re.sub(r"^<svg[^>]*>", "", art.strip())
inner = re.sub(r"</svg>\s*$", "", inner)
def icon(corner, inset):
    size = 512 - 2 * inset
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">'
            f'<rect width="512" height="512" rx="{corner}" fill="#101218"/>'
            f'<svg x="{inset}" y="{inset}" width="{size}" height="{size}" viewBox="0 0 512 512">{inner}</svg></svg>')
(site / "icon.svg").write_text(icon(112, 56))
maskable = site / "icon-maskable.svg"
maskable.write_text(icon(0, 104))   # the art inside the round safe zone
for out, src, px in [("icon-192.png", "icon.svg", 192), ("icon-512.png", "icon.svg", 512),
                     ("icon-maskable-512.png", "icon-maskable.svg", 512)]:
    subprocess.run(["rsvg-convert", "-w", str(px), "-h", str(px), "-o", str(site / out), str(site / src)], check=True)
maskable.unlink()

files = sorted(p.name for p in site.iterdir() if p.is_file() and p.name != "remote_config.json")
digest = hashlib.sha256()
for name in files:
    digest.update(name.encode() + b"\0" + (site / name).read_bytes())
worker = (root / "engine/web/page/sw.js").read_text()
worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + files))
(site / "sw.js").write_text(worker)
print(f"web-site: {len(files) + 1} files in {site}")
