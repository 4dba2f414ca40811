#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes examples/history.txt and examples/host.dat: a made-up half year of
dial-up connections around April 1996, in the terminal program's fixed-column
format (CP932, CR LF); and examples/phone.dat, which prices the calls to every
access point but the BBS as local calls (UTF-8). Deterministic: the same files
on every run."""
import random
import sys
from pathlib import Path

# (host name as the terminal program writes it, 20 characters; tariff class).
# Each name holds two full-width characters, so that in a fixed-pitch font the
# names line up as they do on a Japanese terminal.
HOSTS = [
    ("NIFTY 東京 ROAD1", 1),
    ("NIFTY 大阪 ROAD2", 1),
    ("NIFTY 東京 ROAD4", 2),
    ("NIFTY 横浜 ROAD5", 2),
    ("PC-VAN 東京 HS64K", 3),
    ("PC-VAN 大阪 28800", 4),
    ("PC-VAN 札幌 2400", 5),
    ("PC-VAN 福岡 FLAT", 6),
    ("ねこBBS NET-1", 0),
]
# The rule set installed with the program for local calls.
LOCAL_CALLS = "NTT 区域内"
SPEEDS = ["  2400bps ", "  9600bps ", " 14400bps ", " 28800bps ", "  ISDN64K "]
DAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]


def pad20(name):
    return (name + " " * 20)[:20]


def weekday(y, m, d):
    import datetime
    return DAYS[datetime.date(y, m, d).weekday()]


def line(host, speed, y, m, d, start, length):
    end = (start + length) % 86400
    def hms(s):
        return "%02d:%02d:%02d" % (s // 3600, s // 60 % 60, s % 60)
    text = "%s%s%04d/%02d/%02d %s%s-%s" % (pad20(host), speed, y, m, d, weekday(y, m, d),
                                         hms(start), hms(end))
    assert len(text) == 61, (text, len(text))
    return text


def main(out):
    rng = random.Random(19960401)
    months = [(1995, 12), (1996, 1), (1996, 2), (1996, 3), (1996, 4), (1996, 5), (1996, 6)]
    # Connections per month: a light February, a heavy May.
    load = {(1996, 2): 6, (1996, 5): 70}
    lines = []
    for (y, m) in months:
        days = 31 if m in (1, 3, 5, 7, 8, 10, 12) else 30 if m != 2 else 29
        for _ in range(load.get((y, m), 32)):
            host, _cls = rng.choice(HOSTS)
            d = rng.randint(1, days)
            # Evenings mostly; some late-night sessions that cross midnight and
            # some in the discounted morning window.
            kind = rng.random()
            if kind < 0.15:
                start = rng.randint(23 * 3600, 23 * 3600 + 3500)
            elif kind < 0.35:
                start = rng.randint(3 * 3600, 10 * 3600)
            else:
                start = rng.randint(18 * 3600, 22 * 3600)
            length = rng.choice([rng.randint(30, 600), rng.randint(600, 3600),
                                 rng.randint(3600, 9000)])
            lines.append((y, m, d, start, line(host, rng.choice(SPEEDS), y, m, d, start, length)))
    lines.sort()
    out.mkdir(parents=True, exist_ok=True)
    body = "".join(l[-1] + "\r\n" for l in lines)
    (out / "history.txt").write_bytes(body.encode("cp932"))
    hosts = []
    for name, cls in HOSTS:
        name = pad20(name)
        hosts.append(name + " " * 8 + "|" + str(cls) + "\r\n")
    (out / "host.dat").write_bytes("".join(hosts).encode("cp932"))
    phone = []
    for name, cls in HOSTS:
        if cls != 0:
            phone.append(pad20(name) + " " * 8 + "|" + LOCAL_CALLS + "\r\n")
    (out / "phone.dat").write_bytes("".join(phone).encode("utf-8"))


if __name__ == "__main__":
    main(Path(sys.argv[1] if len(sys.argv) > 1 else "examples"))
