"""The look of the game's art in one place: which icon stands for what, and in which
colour. Names, stats and rules texts are not here; they come from the roster file
when the generator runs, so a retuned stat only needs the generator run again."""

# The frame every card shares.
FRAME_GOLD = "#d6ac5a"
FRAME_SILVER = "#aab4c2"
FRAME_DARK = "#141821"
FRAME_DARKER = "#0c0f15"
SIGNATURE_ORANGE = "#ffb347"
INK = "#1b1e24"
PAPER = "#f4efe4"
# The game's own background (UiTheme::BACKGROUND), behind the installed page's icons.
BACKGROUND = "#12151a"

# Per character: its colour and its emblem (a game-icons name). A character missing
# here still gets art, in a neutral colour with a generic emblem, and a warning.
CHARACTERS = {
    "wild_bill": {"colour": "#c8793a", "emblem": "revolver"},
    "nyx_9": {"colour": "#7b5cd6", "emblem": "android-mask"},
    "kael_vorne": {"colour": "#4f7fa8", "emblem": "astronaut-helmet"},
    "alice": {"colour": "#4fa3de", "emblem": "rabbit"},
    "jin_rhee": {"colour": "#d9463b", "emblem": "high-kick"},
    "malone": {"colour": "#9a8455", "emblem": "fedora"},
    "zyxtal": {"colour": "#2fb8b0", "emblem": "crystal-growth"},
    "fabe": {"colour": "#3f9e5a", "emblem": "card-random"},
    "gemini": {"colour": "#d66aa8", "emblem": "gemini"},
    "moriarty": {"colour": "#6a6f8a", "emblem": "hanging-spider"},
    "old_growth": {"colour": "#6f8f3a", "emblem": "tree-face"},
}
FALLBACK_CHARACTER = {"colour": "#8a8f9a", "emblem": "hood"}

# Per powerup card: its picture. Cards missing here get a generic card picture.
POWERUPS = {
    "sprint": "sprint",
    "ford": "river",
    "second_wind": "healing-shield",
    "money_grab": "receive-money",
    "trailblazer": "fire-dash",
    "puppet_master": "puppet",
    "engage": "jump-across",
    "right_of_refusal": "open-palm",
    "stand_down": "flying-flag",
    "redrum": "raise-zombie",
    "wild": "card-joker",
    "pickpocket": "robber-hand",
    "mad_hatter": "top-hat",
    "mind_swap": "body-swapping",
    "disarm": "drop-weapon",
    "sever": "sword-slice",
    "off_with_their_heads": "guillotine",
    "peek": "semi-closed-eye",
    "total_recall": "backward-time",
    "rooted": "tree-roots",
    "huckleberry": "card-pickup",
    "burn_and_turn": "card-burn",
    "keep_your_chin_up": "two-coins",
    "counterpunch": "boxing-glove",
    "flow": "wave-crest",
    "dead_mans_hand": "poker-hand",
}
FALLBACK_POWERUP = "card-play"

# Where a card is played sets its colour; a card in several places takes the first.
BOARD_CARDS = {"sprint", "ford", "second_wind", "money_grab", "trailblazer", "puppet_master", "engage"}
DEFENCE_CARDS = {"right_of_refusal", "stand_down", "redrum"}
CATEGORY = {
    "board": {"colour": "#3a9e7e", "label": "BOARD"},
    "defence": {"colour": "#5a7fa8", "label": "WHEN ATTACKED"},
    "fight": {"colour": "#b8434a", "label": "FIGHT"},
}
COMMUNITY = ["money_grab", "engage", "huckleberry", "burn_and_turn", "keep_your_chin_up"]

# The showpiece colours of the abilities that have one; the rest glow white.
ACCENT = {
    "dead_mans_hand": "#e8c04a", "total_recall": "#5ad2e8", "sever": "#7de8ff",
    "off_with_their_heads": "#e0504a", "flow": "#7ee8a8", "counterpunch": "#ffb347",
    "mind_swap": "#c07be0", "rooted": "#8fb46a", "right_of_refusal": "#9fb4c8",
    "redrum": "#c8323c", "huckleberry": "#e8c04a",
}

# Terrain colours, as the board draws them without textures.
TERRAIN = {
    "grass": "#6b9e5a", "road": "#d9b26a", "rocks": "#7d7568", "river": "#4a8fc7", "walls": "#d5cdbb",
}

# Tile abilities: badge colour and picture.
ABILITIES = {
    "boost": ("#f2c14e", "fast-arrow"),
    "quicksand": ("#c98b3a", "quicksand"),
    "gold_mine": ("#f5e07a", "gold-mine"),
    "loot": ("#6fce6a", "coins"),
    "teleport": ("#a97bd6", "teleport"),
    "magnet": ("#e0685f", "magnet"),
    "ring": ("#ffb020", "power-ring"),
}

# The five stats: colour and picture, shown inline in texts and on character cards.
STATS = {
    "move": ("#8fd16a", "boot-prints"),
    "attack": ("#f2994a", "crossed-swords"),
    "range": ("#c9a0ff", "bullseye"),
    "shields": ("#58b6e8", "shield"),
    "health": ("#e05a4a", "hearts"),
}
STAT_ORDER = ["move", "attack", "range", "shields", "health"]

# Buttons: tabler name, filled or outline, colour.
UI = {
    "ui_settings": ("settings", False, PAPER),
    "ui_recentre": ("focus-centered", False, PAPER),
    "ui_play": ("player-play", True, PAPER),
    "ui_end_turn": ("player-track-next", True, PAPER),
    "ui_chest": ("treasure-chest", False, "#f5d37a"),
    "ui_locked": ("lock", True, PAPER),
}
