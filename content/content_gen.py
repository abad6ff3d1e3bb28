"""The small pieces every generator of content/ writes: SVG pictures with their resource files, and
the widgets, factories and effects of the screen files. Generators import what they need:

    from content_gen import svg, write_art, button, factory, write_screen

Every function returns text (or writes a file) exactly as the game's loaders read it; change one
here and run every make_*.py again, then look at what moved (`git diff content/`)."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
INI = os.path.join(HERE, "ini")
IMAGES = os.path.join(HERE, "images")

# The demo world's shops in the order of the levels, and their names in the shop list.
SHOPS = ["garden", "bakery", "books", "toys", "tea", "fashion"]
SHOP_NAMES = ["ShopGarden", "ShopBakery", "ShopBooks", "ShopToys", "ShopTea", "ShopFashion"]
# The outline of the drawn pictures.
INK = 'stroke="#302010" stroke-width="2"'


# --- Pictures ---------------------------------------------------------------------------------

def svg(w, h, body, view=None):
    """An SVG document of W x H pixels; VIEW is its viewBox when the drawing's units differ."""
    box = view or f"0 0 {w} {h}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="{box}">\n{body}\n</svg>\n')


class Pictures(dict):
    """The pictures of one generator: resource name -> (file stem, svg text), in the order added."""

    def add(self, name, stem, text):
        self[name] = (stem, text)


def write_art(pictures, folder, resource_file, comment):
    """Writes each picture (resource name -> (file stem, svg text)) to images/FOLDER and the resource
    definition file ini/RESOURCE_FILE naming their PNGs, with COMMENT at its top."""
    out = os.path.join(IMAGES, folder)
    os.makedirs(out, exist_ok=True)
    for stem, text in pictures.values():
        with open(os.path.join(out, stem + ".svg"), "w") as f:
            f.write(text)
    with open(os.path.join(INI, resource_file), "w") as f:
        f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- {comment} -->\n<resources>\n  <content>\n')
        for name, (stem, _) in pictures.items():
            f.write(f'    <resource type="ImageResource" name="{name}" file="data\\images\\{folder}\\{stem}.png" format="png"/>\n')
        f.write('  </content>\n</resources>\n')


# --- Screens ----------------------------------------------------------------------------------

def esc(s):
    """S as an XML attribute value (a factory's widget string)."""
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;").replace("'", "&apos;")


def factory(name, widget):
    return f"<widgetfactory name=\"{name}\" widgetstring='{esc(widget)}'/>"


def image(name, res, left, top, w, h, visible="yes", extra=""):
    return (f'<widget type="image_widget" name="{name}" resourcename="{res}" anchor_left="{left}" anchor_top="{top}" '
            f'width="{w}" height="{h}" visible="{visible}"{extra}/>')


def _button(name, left, top, caption, w, h, looks, attrs):
    normal, hover, disabled = looks
    return (f'<widget type="ButtonControl" name="{name}" anchor_left="{left}" anchor_top="{top}" width="{w}" height="{h}" enabled="yes" visible="yes" mousestop="yes"{attrs}>'
            f'<sounds><sound name="sound_buttonclick" resourcename="snd_click"/></sounds><widgets>'
            f'<widget type="image_widget" name="image_normal" resourcename="{normal}" width="{w}" height="{h}" visible="no"/>'
            f'<widget type="image_widget" name="image_selected" resourcename="{hover}" width="{w}" height="{h}" visible="no"/>'
            f'<widget type="image_widget" name="image_disabled" resourcename="{disabled}" width="{w}" height="{h}" visible="no"/>'
            f'<widget type="text_widget" name="caption" resourcename="font_button" anchor_top="2" width="{w}" height="{h - 6}" text="{caption}" textalign="center" textvertalign="middle" visible="yes"/>'
            f'</widgets></widget>')


def button(name, left, top, caption, w=180, h=46, extra=""):
    """The interface's button with its caption; EXTRA goes into the button's own attributes."""
    return _button(name, left, top, caption, w, h, ("img_button_normal", "img_button_hover", "img_button_disabled"), extra)


def frame_button(name, left, top, caption, extra=""):
    """A button of the minigame frame: its own art, and "init_x" where it slides in to."""
    return _button(name, left, top, caption, 140, 44, ("img_mg_button", "img_mg_button_hover", "img_mg_button_disabled"),
                   f' z="20" extraparams="\\init_x={left}"{extra}')


def zoom_effects(cx, cy):
    """A popup's show and hide effects: it grows out of (CX, CY) while fading in, and shrinks away."""
    lin = lambda out, a, b, steps: (f'<function_widget type="function_linear_segment"><paramspace><paramdefs><paramdef name="value" col="0" row="0" static="yes" outname="{out}"/>'
                                    f'<paramdef name="from" col="1" row="0" static="yes" value="{a}"/><paramdef name="to" col="1" row="1" static="yes" value="{b}"/>'
                                    f'<paramdef name="time" col="1" row="2" static="yes" outname="currenttime"/><paramdef name="steps" col="1" row="3" static="yes" value="{steps}"/></paramdefs></paramspace></function_widget>')
    eff = lambda name, ms, t0, t1, z0, z1: (f'<widget type="func_appearance_effect" name="{name}" durationtime="{ms}" surfaceparamname="zoom/pic/surface">{lin("zoom/transparentlevel", t0, t1, ms)}'
                                            f'<widgets><widget type="zoom_widget" name="zoom" anchor_left="{cx}" anchor_top="{cy}" centerx="{cx}" centery="{cy}" zoom="{z0}" smooth="yes" visible="yes">{lin("zoom", z0, z1, ms)}'
                                            f'<widgets><widget type="surface_widget" name="pic" visible="yes"/></widgets></widget></widgets></widget>')
    return "<effects><widgets>" + eff("show_effect", 200, 0, 255, 0.8, 1) + eff("hide_effect", 150, 255, 0, 1, 0.9) + "</widgets></effects>"


def write_file(path, text):
    with open(path, "w") as f:
        f.write(text)


def write_screen(fname, comment, body):
    """Writes ini/FNAME: the XML declaration, COMMENT and BODY."""
    write_file(os.path.join(INI, fname), f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- {comment} -->\n{body}\n')


def write_gamescreen(fname, typ, screen, comment, window):
    """Writes ini/FNAME.xml holding the game screen SCREEN of class TYP around WINDOW."""
    write_screen(f"{fname}.xml", f"{comment} Named by {screen} in Kestrelle.ini.",
                 f'<gamescreen type="{typ}" name="{screen}">\n{window}\n</gamescreen>')
