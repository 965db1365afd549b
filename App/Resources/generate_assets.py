#!/usr/bin/env python3
"""Draws the app's placeholder artwork: one small PNG per asset name, in Assets/ at 2x scale.

Icons are a filled circle, pictures a framed block, each in a colour taken from the name, so every asset looks
different and nothing depends on outside artwork; the launch screen's three pictures are the brand's artwork.
Run again after adding a name to ASSETS."""
import hashlib
import pathlib
import struct
import zlib

ICONS = """icn_arrow_right icn_back icn_button_phone icn_card_history icn_card_placeholder icn_cart
icn_check_box_select icn_check_box_selected_disable icn_check_box_unselected_disable icn_check_box_unselected
icn_close icn_contract icn_delete icn_disclosure_closed icn_disclosure_opened icn_download icn_dropDown
icn_editFilter icn_filter_tag_close icn_filter icn_header_back icn_like_fill icn_like icn_list_menu icn_logout
icn_vedra_logo icn_measureRestrictions icn_menu_catalog icn_menu_favorite icn_menu_folder icn_menu_profile
icn_menu_shopping_cart icn_minus icn_no_visiblity icn_order_history icn_pay icn_payed icn_pin_marker_small
icn_placemarker icn_plus icn_preorderOnly icn_radio_button_selected_disable icn_radio_button_selected
icn_radio_button_unselect icn_radio_button_unselected_disable icn_reaserch icn_regionRestricions icn_remove
icn_shipped icn_shipping icn_star icn_visible""".split()
PICTURES = """img_category_thumb img_construction_items img_launch_text img_launch img_logo
icon_promotion_placeholder image_background_label promotion_placeholder search_result""".split()


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def colour(name):
    digest = hashlib.sha256(name.encode()).digest()
    return digest[0] // 2 + 64, digest[1] // 2 + 64, digest[2] // 2 + 64


def icon(name, size=48):
    r, g, b = colour(name)
    centre, radius = (size - 1) / 2, size * 0.4
    return png(size, size, lambda x, y: (r, g, b, 255) if (x - centre) ** 2 + (y - centre) ** 2 <= radius ** 2
               else (0, 0, 0, 0))


def picture(name, width=160, height=96):
    r, g, b = colour(name)
    def pixel(x, y):
        border = x < 4 or y < 4 or x >= width - 4 or y >= height - 4
        return (r // 2, g // 2, b // 2, 255) if border else (r, g, b, 255)
    return png(width, height, pixel)


# Block letters of 5 × 7 cells, for the brand's wordmark and slogan.
GLYPHS = {
    "V": ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
    "E": ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    "D": ["XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."],
    "R": ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    "A": [".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    "С": [".XXXX", "X....", "X....", "X....", "X....", "X....", ".XXXX"],
    "Т": ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."],
    "Р": ["XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X...."],
    "О": [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "И": ["X...X", "X...X", "X..XX", "X.X.X", "XX..X", "X...X", "X...X"],
    "М": ["X...X", "XX.XX", "X.X.X", "X...X", "X...X", "X...X", "X...X"],
    "В": ["XXXX.", "X...X", "X...X", "XXXX.", "X...X", "X...X", "XXXX."],
    "Е": ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}
RED = (0xE9, 0x1E, 0x42, 255)
DARK = (0x23, 0x1F, 0x20, 255)
CLEAR = (0, 0, 0, 0)


def lettering(text, cell, colour):
    """The text in block letters of `cell` pixels, one cell apart; answers (width, height, pixel)."""
    width, height = (len(text) * 6 - 1) * cell, 7 * cell
    def pixel(x, y):
        glyph = GLYPHS[text[x // (6 * cell)]]
        column = (x // cell) % 6
        return colour if column < 5 and glyph[y // cell][column] == "X" else CLEAR
    return width, height, pixel


def logo():
    """A red emblem (a white chevron on a rounded square) beside the red wordmark."""
    size, gap = 96, 24
    word_width, word_height, word = lettering("VEDRA", 8, RED)
    width, height = size + gap + word_width, size
    top = (height - word_height) // 2
    def pixel(x, y):
        if x < size:
            corner = 16
            cx, cy = min(max(x, corner), size - 1 - corner), min(max(y, corner), size - 1 - corner)
            if (x - cx) ** 2 + (y - cy) ** 2 > corner ** 2:
                return CLEAR
            # The chevron: two strokes meeting at the bottom centre.
            u, v = x - size / 2, y - 24
            if 0 <= v <= 48 and abs(abs(u) - (48 - v) / 2) <= 7:
                return (255, 255, 255, 255)
            return RED
        if x >= size + gap and top <= y < top + word_height:
            return word(x - size - gap, y - top)
        return CLEAR
    return png(width, height, pixel)


def slogan():
    width, height, pixel = lettering("СТРОИМ ВМЕСТЕ", 6, DARK)
    return png(width, height, pixel)


def city(width=780, height=360):
    """A skyline of a building site: blocks of houses in two shades with lit windows, and a crane."""
    digest = hashlib.sha256(b"img_launch").digest()
    far, near = [], []
    x, i = 0, 0
    while x < width:
        w = 60 + digest[i % 32] % 70
        far.append((x, w, 140 + digest[(i + 7) % 32] % 160))
        x += w + 6
        i += 1
    x = 30
    while x < width:
        w = 80 + digest[i % 32] % 60
        near.append((x, w, 80 + digest[(i + 3) % 32] % 120))
        x += w + 40
        i += 1
    def pixel(x, y):
        up = height - y
        for left, w, h in near:
            if left <= x < left + w and up <= h:
                window = (x - left) % 20 in range(8, 16) and up % 24 in range(8, 18) and up - up % 24 + 18 <= h - 8
                return (0xF2, 0xC9, 0x4C, 255) if window else (0x00, 0x43, 0x91, 255)
        for left, w, h in far:
            if left <= x < left + w and up <= h:
                return (0xBC, 0xCF, 0xE8, 255)
        # The crane: a mast and a jib.
        if 600 <= x < 608 and up <= 330 or 520 <= x < 740 and 318 <= up < 326:
            return (0xE9, 0x1E, 0x42, 255)
        return CLEAR
    return png(width, height, pixel)


BRAND = {"img_logo": logo, "img_launch_text": slogan, "img_launch": city}


if __name__ == "__main__":
    folder = pathlib.Path(__file__).parent / "Assets"
    folder.mkdir(exist_ok=True)
    for name in ICONS:
        (folder / f"{name}@2x.png").write_bytes(icon(name))
    for name in PICTURES:
        (folder / f"{name}@2x.png").write_bytes(BRAND[name]() if name in BRAND else picture(name))
