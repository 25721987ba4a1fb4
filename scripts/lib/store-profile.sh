# Shared by the stores', the purchases' and the keys' checks (sourced; needs $game): the coin packs in store order, a
# day with no sale, a fresh profile at a level, and a way to write values into a profile.
coin_packs=(zel_coin2_2p9 zel_coin_4p9 zel_coin_5p9 zel_coin3_9p9 zel_coin_14p9 zel_coin4_19p9 zel_coin_29p9
            zel_coin5_49p9 zel_coin6_99p9)
# No sale of the calendar: not a holiday, not the 1st or the 15th, so the packs pay their own amounts.
plain_day="2026-06-10 10:00:00"

# Writes values into a profile's key-value table: KEY=NUMBER stores a number, KEY=TEXT a text.
profile_set() {  # FILE KEY=VALUE...
    python3 - "$@" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for pair in sys.argv[2:]:
    key, value = pair.split("=", 1)
    number = value.lstrip("-").isdigit()
    db.execute("insert into kv(key, ivalue, tvalue) values(?, ?, ?) "
               "on conflict(key) do update set ivalue = excluded.ivalue, tvalue = excluded.tvalue",
               (key, int(value) if number else None, None if number else value))
db.commit()
PY
}

# A fresh profile at a level (the game makes the file, the level is written into it), of a player past the
# welcome offer's first days, so only the dates the runs choose bring a sale.
new_profile() {  # FILE LEVEL
    "$game" --headless --frames 2 --profile "$1" 2>/dev/null
    profile_set "$1" "PlayerLevel=$2" "FirstPlayDateTime=2020-01-01 00:00:00"
}
