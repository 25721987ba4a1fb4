# Shared by the stores' and the purchases' checks (sourced; needs $game): the coin packs in store order, a day
# with no sale, and a fresh profile at a level.
coin_packs=(zel_coin2_2p9 zel_coin_4p9 zel_coin_5p9 zel_coin3_9p9 zel_coin_14p9 zel_coin4_19p9 zel_coin_29p9
            zel_coin5_49p9 zel_coin6_99p9)
# No sale of the calendar: not a holiday, not the 1st or the 15th, so the packs pay their own amounts.
plain_day="2026-06-10 10:00:00"

# A fresh profile at a level (the game makes the file, the level is written into it), of a player past the
# welcome offer's first days, so only the dates the runs choose bring a sale.
new_profile() {  # FILE LEVEL
    "$game" --headless --frames 2 --profile "$1" 2>/dev/null
    python3 - "$1" "$2" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for key, i, t in (("PlayerLevel", int(sys.argv[2]), None), ("FirstPlayDateTime", None, "2020-01-01 00:00:00")):
    db.execute("insert into kv(key, ivalue, tvalue) values(?, ?, ?) "
               "on conflict(key) do update set ivalue = excluded.ivalue, tvalue = excluded.tvalue", (key, i, t))
db.commit()
PY
}
