#!/usr/bin/env python3
"""Writes the demo world's levels: the level list shop/levels.xml, one level file per level
(shop/levels/<shop>_<day>.xml), the guided level's file (shop/levels/garden_guided.xml) and the
table of the difficulty curve (docs/difficulty.md).

Each shop brings its items in over its eight days: six ordinary items on the first day, one more
on each of the days 2 to 5, and on day 6 the last ordinary item with the shop's special item,
whose in-level challenge comes with it; days 7 and 8 have the whole shop. A level's "new_items"
are exactly what its shelves hold beyond the day before. Every item keeps its place on the
shelves from the day it comes in.

The tuning of every level comes from `tuning()` below, the one place of the difficulty curve. Run
it again after changing a table or the curve; `tests/game/content/demo_content_test.cpp` holds the
shelves to the rules above and the docs table to the level list."""
import os

from content_gen import HERE, SHOP_NAMES, SHOPS, write_file

LEVELS = os.path.join(HERE, "shop", "levels")
DOCS = os.path.join(HERE, "..", "docs")
DAYS = 8
FIRST_DAY_ITEMS = 6  # the floor of ordinary items a level's shelves never go below
SPECIAL_DAY = 6      # the day the last ordinary item and the special item come in

# Each shop's items in their places on the shelves (the lower row at y 176, then the upper at y 76,
# six to a row), and its special item with the in-level challenge it opens.
ITEMS = {
    "garden": ["rose", "tulip", "seed_box", "watering_can", "pot", "cactus", "sunflower", "gloves",
               "shovel", "fertilizer", "lavender", "bird_house"],
    "bakery": ["bread", "cake", "croissant", "pretzel", "muffin", "baguette", "cookie", "pie", "donut",
               "bun", "tart", "honey_jar"],
    "books": ["novel", "atlas", "cookbook", "comic", "poetry", "dictionary", "diary", "map_roll",
              "bookmark", "globe", "ink_pot", "quill"],
    "toys": ["ball", "teddy", "kite", "blocks", "yoyo", "train", "doll", "drum", "top", "puzzle_box",
             "rocket", "duck"],
    "tea": ["green_tea", "black_tea", "teapot", "cup", "kettle", "mint", "honey", "lemon", "sugar_box",
            "tea_tin", "strainer", "biscuit"],
    "fashion": ["hat", "scarf", "dress", "shoes", "bag", "belt", "gloves_pair", "shirt", "umbrella",
                "sunglasses", "necklace", "ring"],
}
SPECIAL = {"garden": ("seed_box", "seeds"), "bakery": ("croissant", "pastries"), "books": ("cookbook", "books"),
           "toys": ("kite", "toys"), "tea": ("teapot", "teaware"), "fashion": ("dress", "outfits")}
SHOP_TITLES = {"garden": "Garden", "bakery": "Bakery", "books": "Book shop", "toys": "Toy shop",
               "tea": "Tea house", "fashion": "Fashion shop"}
SHELF_X, SHELF_STEP, SHELF_ROWS = 60, 76, (176, 76)
# The story dialogue that opens each shop's first day, and the minigame a level leads to.
DIALOGUES = {1: "dialog_opening", 9: "dialog_bakery", 17: "dialog_books", 25: "dialog_toys", 33: "dialog_tea",
             41: "dialog_fashion"}
MINIGAMES = {4: "pairs", 8: "diffs", 12: "puzzle", 14: "diffs_park", 16: "satchel", 18: "puzzle_harbour", 20: "remove",
             22: "satchel_picnic", 24: "redundant", 28: "square", 30: "remove_kitchen", 32: "yang", 36: "hurdle",
             40: "path", 44: "stamp"}
CLIENT_TYPES = ["granny", "student", "worker", "child"]
TOOL_ORDER = ["Hint_1", "Hint_2", "Ice_1", "Heart_1", "Ice_2", "Heart_2", "Heart_3"]


def place(index):
    return SHELF_X + SHELF_STEP * (index % 6), SHELF_ROWS[index // 6]


def shelves(shop, day):
    """The items on the shelves on DAY, in their order on the shelves."""
    special = SPECIAL[shop][0]
    ordinary = [item for item in ITEMS[shop] if item != special]
    count = FIRST_DAY_ITEMS + min(day, SPECIAL_DAY) - 1
    on = set(ordinary[:count] + ([special] if day >= SPECIAL_DAY else []))
    return [item for item in ITEMS[shop] if item in on]


def tuning(s, day):
    """The difficulty curve: the level values of shop S (0 to 5) on DAY (1 to 8).

    Within a shop each day asks for one client more, in ten seconds more of expert time (so less
    time per client), with a heart that empties a second sooner and more VIP clients; each shop
    starts a step above the one before, pays more and gives its expert bonuses a step higher. The
    very first day of the game has one client fewer. The special item's challenge line comes with
    the item, on day 6."""
    d = day - 1
    has_special = day >= SPECIAL_DAY
    values = {
        "client_goal": 6 + s + d - (1 if s == 0 and day == 1 else 0),
        "expert_time": 160 + 15 * s + 10 * d,
        "patience_rate": 13 - s // 2 - d,
        "money": 4 + s,
        "generation_probability": 7 + 2 * d,
        "minigame_prob": 12 + s + 2 * d if has_special else 0,
        "bonus_time": 8 + s % 3,
        "expert_bonus": 45 + 10 * s + 5 * d,
    }
    # The tools offered: hints from the start, the ice and the first heart from the second level
    # on, the second ice and heart in a shop's second half and the third heart on its last day.
    tools = {"Hint_1": 2 if day % 2 else 1}
    if s > 0 or day > 1:
        tools["Hint_2"] = [1, 2, 0][d % 3]
        tools["Ice_1"] = 1 + s % 2
        tools["Heart_1"] = 1
    if day >= 5:
        tools["Ice_2"] = 1
        tools["Heart_2"] = 1
    if day == DAYS:
        tools["Heart_3"] = 1
    values["tools"] = tools
    return values


def client_mix(s, day):
    """The weights of the four client types: they turn round by one each half of a shop."""
    turn = (s + (day - 1) // 4) % 4
    weights = [2, 3, 4, 1]
    return weights[turn:] + weights[:turn]


def item_line(name, x, y, extra=""):
    return (f'    <item name="{name}" extraparams="item_id={name}\\item_desc=%item_{name}%\\x={x}\\y={y}\\z=1\\w=64\\h=64'
            f'\\res=img_item_{name}\\item_type=item{extra}"/>')


def new_item_places(count):
    """Where the introduction panel (620 x 380) shows COUNT new items: one row of up to three,
    two rows for more, centred."""
    rows = [count] if count <= 3 else [(count + 1) // 2, count // 2]
    tops = [110] if len(rows) == 1 else [84, 196]
    places = []
    for row, top in zip(rows, tops):
        step = 150 if row <= 3 else 100
        first = 310 - step * (row - 1) / 2 - 32
        places += [(int(first + step * i), top) for i in range(row)]
    return places


def level_file(name, comment, shop, items, new, mix, props):
    special, challenge = SPECIAL[shop]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', f"<!-- {comment} Written by content/make_levels.py. -->",
             f'<level type="KestrelleLevelDef" name="{name}">',
             "  <properties>" + "".join(f'<param name="{k}" value="{v}"/>' for k, v in props) + "</properties>",
             f'  <client_appearance><properties><param name="palette" value="{shop}"/></properties></client_appearance>',
             "  <client_probability><properties>"
             + "".join(f'<param name="{t}" value="{w}"/>' for t, w in zip(CLIENT_TYPES, mix)) + "</properties></client_probability>",
             "  <shop_items>"]
    for item in items:
        x, y = place(ITEMS[shop].index(item))
        lines.append(item_line(item, x, y, f"\\minigame={challenge}" if item == special else ""))
    lines.append("  </shop_items>")
    lines.append("  <new_items>")
    for item, (x, y) in zip(new, new_item_places(len(new))):
        lines.append(f'    <item name="{item}" extraparams="item_id={item}\\item_desc=%item_{item}%\\x={x}\\y={y}\\w=64\\h=64\\res=img_item_{item}"/>')
    lines.append("  </new_items>")
    lines += ["  <coins>",
              '    <item name="coin_1" extraparams="item_id=coin_1\\x=420\\y=500\\w=24\\h=24\\res=img_coin\\item_type=coin"/>',
              '    <item name="coin_2" extraparams="item_id=coin_2\\x=600\\y=520\\w=24\\h=24\\res=img_coin\\item_type=coin"/>',
              "  </coins>", "</level>", ""]
    write_file(os.path.join(LEVELS, f"{name}.xml"), "\n".join(lines))


def params_of(v):
    """The level list's parameters of the tuning values V, in the list's order."""
    m = v["money"]
    out = [("client_goal", v["client_goal"]), ("expert_time", v["expert_time"]), ("patience_rate", v["patience_rate"]),
           ("money_0", m), ("money_1", 2 * m), ("money_2", 3 * m), ("money_3", 4 * m),
           ("generation_probability", v["generation_probability"]), ("minigame_prob", v["minigame_prob"])]
    return out


def main():
    os.makedirs(LEVELS, exist_ok=True)
    for stale in os.listdir(LEVELS):
        if stale.endswith(".xml"):
            os.remove(os.path.join(LEVELS, stale))
    entries, table = [], []
    for s, (shop, shop_name) in enumerate(zip(SHOPS, SHOP_NAMES)):
        before = []
        for day in range(1, DAYS + 1):
            n = DAYS * s + day
            v = tuning(s, day)
            items = shelves(shop, day)
            new = [item for item in items if item not in before]
            before = items
            name = f"{shop}_{day}"
            level_file(name, f"{SHOP_TITLES[shop]}, day {day} (level {n}): the items clients order, the coins and the "
                       "mix of client types. The tuning values come from the level list.",
                       shop, items, new, client_mix(s, day), [("client_goal", v["client_goal"]), ("patience_rate", v["patience_rate"])])
            special = SPECIAL[shop][0]
            p = [("filename", f"data\\shop\\levels\\{name}.xml"), ("DisplayName", f"%level_{n}%"), ("shop_name", shop_name)]
            if n in DIALOGUES:
                p.append(("dialog_id", DIALOGUES[n]))
            if n == 1:
                p.append(("guided_level", 99))
            p += params_of(v)
            if special in items:
                p.append(("minigames", f"{special};"))
            p += [("bonus_time", v["bonus_time"])]
            p += [(t, v["tools"][t]) for t in TOOL_ORDER if t in v["tools"]]
            p += [("expert_patience_bonus", v["expert_bonus"]), ("expert_time_bonus", v["expert_bonus"])]
            if n in MINIGAMES:
                p += [("minigame", MINIGAMES[n]), ("Minigame", MINIGAMES[n])]
            p.append(("level_tips", f"%tip_level_{n}%"))
            entries.append((n, p))
            tools = ", ".join(f"{t} {v['tools'][t]}" for t in TOOL_ORDER if v["tools"].get(t))
            table.append(f"| {n} | {shop} {day} | {len(items) - (special in items)} | {', '.join(new)} | {v['client_goal']} | "
                         f"{v['patience_rate']} | {v['expert_time']} | {v['generation_probability']} | {v['minigame_prob']} | "
                         f"{tools} | {MINIGAMES.get(n, '')} |")

    # The guided level, played on level 99's values (from the town map it still books level 1): the
    # garden's whole shelf as the lesson knows it (the seed box where its last page points, the upper
    # row's third place), five scripted clients, the seed box's challenge.
    guided = ITEMS["garden"]
    lines_items = [item_line(item, SHELF_X + SHELF_STEP * (i % 6), SHELF_ROWS[1 - i // 6],
                             "\\minigame=seeds" if item == "seed_box" else "") for i, item in enumerate(guided)]
    write_file(os.path.join(LEVELS, "garden_guided.xml"), "\n".join(
        ['<?xml version="1.0" encoding="UTF-8"?>',
         "<!-- The guided level (\"KestrelleLevelDef\"), played from the town map and from the rules button: the garden's "
         "whole shelf with the seed box where the lesson's last page points. Written by content/make_levels.py. -->",
         '<level type="KestrelleLevelDef" name="garden_guided">',
         '  <properties><param name="client_goal" value="5"/><param name="patience_rate" value="13"/></properties>',
         '  <client_appearance><properties><param name="palette" value="garden"/></properties></client_appearance>',
         "  <client_probability><properties>" + "".join(f'<param name="{t}" value="{w}"/>' for t, w in zip(CLIENT_TYPES, client_mix(0, 1)))
         + "</properties></client_probability>", "  <shop_items>"] + lines_items
        + ["  </shop_items>", "  <new_items>",
           '    <item name="rose" extraparams="item_id=rose\\item_desc=%item_rose%\\x=190\\y=110\\w=64\\h=64\\res=img_item_rose"/>',
           '    <item name="tulip" extraparams="item_id=tulip\\item_desc=%item_tulip%\\x=366\\y=110\\w=64\\h=64\\res=img_item_tulip"/>',
           "  </new_items>", "  <coins>",
           '    <item name="coin_1" extraparams="item_id=coin_1\\x=420\\y=500\\w=24\\h=24\\res=img_coin\\item_type=coin"/>',
           '    <item name="coin_2" extraparams="item_id=coin_2\\x=600\\y=520\\w=24\\h=24\\res=img_coin\\item_type=coin"/>',
           "  </coins>", "</level>", ""]))
    guided_params = [("filename", "data\\shop\\levels\\garden_guided.xml"), ("DisplayName", "%level_rules%"), ("shop_name", "ShopGarden"),
                     ("client_goal", 5), ("expert_time", 160), ("patience_rate", 13), ("money_0", 4), ("money_1", 8),
                     ("money_2", 12), ("money_3", 16), ("generation_probability", 7), ("minigame_prob", 0),
                     ("minigames", "seed_box;"), ("bonus_time", 8), ("Hint_1", 2), ("expert_patience_bonus", 45),
                     ("expert_time_bonus", 45)]
    entries.append((99, guided_params))

    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!-- The level list ("level_def_refs"), written by content/make_levels.py: "level" is the global level number;',
           '     the parameters are the level\'s tuning values (the difficulty curve, docs/difficulty.md) and "filename"',
           "     names the level file holding its shelves. Level 99 is the guided level's: played from the town map (level 1's",
           "     \"guided_level\", it books level 1) and from the rules button, with five scripted clients, the last of them ordering the",
           '     challenge item ("minigames"); its "minigame_prob" 0 keeps the challenge out of its ordinary play. -->',
           "<levels>"]
    for n, p in entries:
        out += [f'  <level level="{n}">', "    <properties>"]
        out += [f'      <param name="{k}" value="{v}"/>' for k, v in p]
        out += ["    </properties>", "  </level>"]
    out += ["</levels>", ""]
    write_file(os.path.join(HERE, "shop", "levels.xml"), "\n".join(out))

    doc = ["# The difficulty curve of the demo world", "",
           "Written by `content/make_levels.py` from its `tuning()` (the one place of the curve) and checked against",
           "`content/shop/levels.xml` by `tests/game/content/demo_content_test.cpp`; change the curve there and run the",
           "generator again. Order length is the rules' (two or three lines), not the level's.", "",
           "- Items: the ordinary items on the shelves (the special item comes on day 6 with the last ordinary item).",
           "- Goal: clients to serve. Patience: seconds per heart. Expert: the expert time in seconds.",
           "- VIP: chance in percent that a client is a VIP (`generation_probability`). Challenge: chance in percent",
           "  of the special item's challenge line (`minigame_prob`).",
           "- Tools: the tools offered (`Hint_1` … `Heart_3`, how many). Minigame: the minigame the level leads to.", "",
           "| Level | Shop, day | Items | New on the shelves | Goal | Patience | Expert | VIP | Challenge | Tools | Minigame |",
           "|---|---|---|---|---|---|---|---|---|---|---|"] + table + [""]
    write_file(os.path.join(DOCS, "difficulty.md"), "\n".join(doc))


if __name__ == "__main__":
    main()
