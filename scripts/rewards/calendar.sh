#!/usr/bin/env bash
# The sale calendar in the real game: for each date of a table (the monthly offers, the welcome days, every
# holiday, Easter of several years, happy hour, and the seconds around each boundary) a headless run on a
# profile of its own writes its state, and the "sale" section must name the expected sale. Runs that start
# two seconds before a boundary check it both before and after, in the same running game. A few runs go on
# to the lobby and check the popup that opens.
# Usage: scripts/rewards/calendar.sh [path/to/reelwright] [OUT] [SHOTS]
#   SHOTS: also draw every kind of popup (SDL's offscreen driver) into SHOTS/offer-<kind>.png
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$(realpath "${1:-build/reelwright}")"
out="${2:-$(dirname "$game")/calendar-check}"
shots="${3:-}"
rm -rf "$out"
mkdir -p "$out"
[ -n "$shots" ] && mkdir -p "$shots" && shots="$(realpath "$shots")"
exec python3 - "$game" "$(realpath "$out")" "$here" "$shots" <<'PY'
import concurrent.futures, json, os, shutil, subprocess, sys

game, out, here, shots = sys.argv[1:5]

# now, profile (vet: first played years ago; new: first play at now), sale before, sale after (None: same),
# happy hour before / after (None: not checked).
CLOCK = [
    # The limited-time offer (the 15th) and the deal of the month (the 1st).
    ("2026-06-15 00:00:00", "vet", "LimitedTimeOffer", None, None, None),
    ("2026-06-14 23:59:58", "vet", "Null", "LimitedTimeOffer", True, False),  # Sunday night into Monday
    ("2026-06-15 23:59:58", "vet", "LimitedTimeOffer", "Null", None, None),
    ("2026-07-15 12:00:00", "vet", "LimitedTimeOffer", None, None, None),
    ("2026-05-31 23:59:58", "vet", "Null", "DealOfTheMonth", None, None),
    ("2026-06-01 10:00:00", "vet", "DealOfTheMonth", None, None, None),
    ("2026-06-01 23:59:58", "vet", "DealOfTheMonth", "Null", None, None),
    ("2026-06-10 12:00:00", "vet", "Null", None, None, None),
    ("2026-01-01 00:00:00", "vet", "NewYear", None, None, None),
    # The welcome days of a new player.
    ("2026-06-10 12:00:00", "new", "WelcomeOffer", None, None, None),
    ("2026-06-15 12:00:00", "new", "WelcomeOffer", None, None, None),
    ("2026-06-01 12:00:00", "new", "WelcomeOffer", None, None, None),
    ("2026-12-24 12:00:00", "new", "MerryChristmas", None, None, None),
    # Holidays, from 00:00 of the first day to 00:00 of the last.
    ("2026-03-11 23:59:58", "vet", "Null", "StPatricksDay", None, None),
    ("2026-03-15 12:00:00", "vet", "StPatricksDay", None, None, None),
    ("2026-03-19 23:59:58", "vet", "StPatricksDay", "Null", None, None),
    ("2026-10-28 23:59:58", "vet", "Null", "Halloween", None, None),
    ("2026-11-01 10:00:00", "vet", "Halloween", None, None, None),
    ("2026-11-02 23:59:58", "vet", "Halloween", "Null", None, None),
    ("2026-11-19 23:59:58", "vet", "Null", "ThanksgivingDay", None, None),
    ("2026-11-30 23:59:58", "vet", "ThanksgivingDay", "DealOfTheMonth", None, None),
    ("2026-12-19 23:59:58", "vet", "Null", "MerryChristmas", None, None),
    ("2026-12-29 23:59:58", "vet", "MerryChristmas", "Null", None, None),
    ("2026-12-30 12:00:00", "vet", "Null", None, None, None),
    ("2026-12-31 23:59:58", "vet", "Null", "NewYear", None, None),
    ("2027-01-09 23:59:58", "vet", "NewYear", "Null", None, None),
    ("2027-02-09 23:59:58", "vet", "Null", "ValentinesDay", None, None),
    ("2027-02-14 20:00:00", "vet", "ValentinesDay", None, None, None),
    ("2027-02-17 23:59:58", "vet", "ValentinesDay", "Null", None, None),
    # Easter, wherever the year puts it.
    ("2027-03-30 12:00:00", "vet", "EasterDay", None, None, None),
    ("2026-03-30 12:00:00", "vet", "Null", None, None, None),
    ("2026-04-04 23:59:58", "vet", "Null", "EasterDay", None, None),
    ("2026-04-12 23:59:58", "vet", "EasterDay", "Null", None, None),
    ("2024-03-31 10:00:00", "vet", "EasterDay", None, None, None),
    ("2025-03-31 12:00:00", "vet", "Null", None, None, None),
    ("2025-04-20 10:00:00", "vet", "EasterDay", None, None, None),
    ("2028-04-16 10:00:00", "vet", "EasterDay", None, None, None),
    ("2030-04-21 10:00:00", "vet", "EasterDay", None, None, None),
    # Happy hour: weekend evenings from 20:00.
    ("2026-06-12 19:59:58", "vet", "Null", None, False, True),   # Friday
    ("2026-06-13 21:00:00", "vet", "Null", None, True, None),    # Saturday
    ("2026-06-11 20:30:00", "vet", "Null", None, False, None),   # Thursday
]
# now, profile, the popup the lobby opens (None: none).
LOBBY = [
    ("2026-06-15 10:00:00", "vet", "Limited"),
    ("2026-06-01 10:00:00", "vet", "DealOfTheMonth"),
    ("2026-06-10 10:00:00", "new", "Welcome"),
    ("2026-12-24 10:00:00", "vet", "Christmas"),
    ("2027-03-30 10:00:00", "vet", "EasterDay"),
    ("2026-06-10 10:00:00", "vet", None),
]
# kind, now, profile, script: one picture of each popup that can open.
SHOTS = [
    ("limited", "2026-06-15 10:00:00", "vet", "calendar-shot.txt"),
    ("deal-of-the-month", "2026-06-01 10:00:00", "vet", "calendar-shot.txt"),
    ("welcome", "2026-06-10 10:00:00", "new", "calendar-shot.txt"),
    ("happy-hour", "2026-06-12 21:00:00", "vet", "calendar-shot-store.txt"),
    ("christmas", "2026-12-24 10:00:00", "vet", "calendar-shot.txt"),
    ("new-year", "2027-01-05 10:00:00", "vet", "calendar-shot.txt"),
    ("easter", "2027-03-30 10:00:00", "vet", "calendar-shot.txt"),
    ("halloween", "2026-10-31 10:00:00", "vet", "calendar-shot.txt"),
    ("thanksgiving", "2026-11-26 10:00:00", "vet", "calendar-shot.txt"),
    ("st-patricks-day", "2026-03-17 10:00:00", "vet", "calendar-shot.txt"),
    ("valentines-day", "2027-02-14 10:00:00", "vet", "calendar-shot.txt"),
]

def run(folder, now, script, env=None, seconds=60):
    os.makedirs(folder, exist_ok=True)
    result = subprocess.run(
        [game, *(["--headless"] if env is None else []), "--developer", "--now", now, "--profile", "profile.db",
         "--script", os.path.join(here, script), "--seconds", str(seconds)],
        cwd=folder, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
    with open(os.path.join(folder, "run.log"), "w") as log:
        log.write(result.stdout)
    return result.returncode

def profile(folder, kind):
    os.makedirs(folder, exist_ok=True)
    if kind == "vet":
        for name in os.listdir(veteran):
            if name.startswith("profile.db"):
                shutil.copy(os.path.join(veteran, name), folder)

def sale(folder, name):
    with open(os.path.join(folder, name)) as f:
        return json.load(f)["sale"]

# A veteran's profile: first played in 2019, well past its welcome days.
veteran = os.path.join(out, "veteran")
if run(veteran, "2019-01-05 10:00:00", "calendar-clock.txt") != 0:
    sys.exit(f"calendar: the game did not run, see {veteran}/run.log")

failures = []

def check_clock(i, row):
    now, kind, before, after, hhBefore, hhAfter = row
    folder = os.path.join(out, f"clock-{i:02d}")
    profile(folder, kind)
    if run(folder, now, "calendar-clock.txt") != 0:
        return [f"{now} ({kind}): the run failed, see {folder}/run.log"]
    problems = []
    for name, want, hh in (("before.json", before, hhBefore), ("after.json", after or before, hhAfter)):
        got = sale(folder, name)
        if got["kind"] != want:
            problems.append(f"{now} ({kind}) {name}: sale {got['kind']}, expected {want}")
        if got["storeExtraRate"] != (0 if want == "Null" else 2):
            problems.append(f"{now} ({kind}) {name}: storeExtraRate {got['storeExtraRate']} during {want}")
        if hh is not None and got["happyHour"] != hh:
            problems.append(f"{now} ({kind}) {name}: happyHour {got['happyHour']}, expected {hh}")
    return problems

def check_lobby(i, row):
    now, kind, popup = row
    folder = os.path.join(out, f"lobby-{i:02d}")
    profile(folder, kind)
    if run(folder, now, "calendar-lobby.txt") != 0:
        return [f"{now} ({kind}) lobby: the run failed, see {folder}/run.log"]
    got = sale(folder, "lobby.json")
    return [] if got["popup"] == popup else [f"{now} ({kind}) lobby: popup {got['popup']}, expected {popup}"]

def shoot(row):
    name, now, kind, script = row
    folder = os.path.join(out, f"shot-{name}")
    profile(folder, kind)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    if run(folder, now, script, env) != 0 or not os.path.exists(os.path.join(folder, "shot.png")):
        return [f"{name}: no picture, see {folder}/run.log"]
    shutil.copy(os.path.join(folder, "shot.png"), os.path.join(shots, f"offer-{name}.png"))
    return [] if sale(folder, "lobby.json")["popup"] else [f"{name}: no popup open in the picture"]

with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
    jobs = [pool.submit(check_clock, i, row) for i, row in enumerate(CLOCK)]
    jobs += [pool.submit(check_lobby, i, row) for i, row in enumerate(LOBBY)]
    if shots:
        jobs += [pool.submit(shoot, row) for row in SHOTS]
    for job in jobs:
        failures += job.result()

for line in failures:
    print("calendar: " + line, file=sys.stderr)
if failures:
    sys.exit(1)
print(f"calendar: {len(CLOCK)} dates and {len(LOBBY)} lobby pages as expected" +
      (f", {len(SHOTS)} pictures in {shots}" if shots else ""))
PY
