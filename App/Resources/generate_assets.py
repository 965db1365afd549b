#!/usr/bin/env python3
"""Draws the app's placeholder artwork: one small PNG per asset name, in Assets/ at 2x scale.

Icons are a filled circle, pictures a framed block, each in a colour taken from the name, so every asset looks
different and nothing depends on outside artwork. Run again after adding a name to ASSETS."""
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


if __name__ == "__main__":
    folder = pathlib.Path(__file__).parent / "Assets"
    folder.mkdir(exist_ok=True)
    for name in ICONS:
        (folder / f"{name}@2x.png").write_bytes(icon(name))
    for name in PICTURES:
        (folder / f"{name}@2x.png").write_bytes(picture(name))
