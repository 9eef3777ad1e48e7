#!/usr/bin/env python3
# Writes the Doors pictures as SVG: items, map marks, compass, and the turn
# arrows and forward doors in the five room styles.
import os
here = os.path.dirname(os.path.abspath(__file__))

def svg(name, w, h, body):
    with open(os.path.join(here, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')

key = '''<g>
<circle cx="12" cy="16" r="8" fill="{c}" stroke="#555" stroke-width="1.5"/>
<circle cx="12" cy="16" r="3.5" fill="{bg}" stroke="#555" stroke-width="1"/>
<rect x="19" y="14" width="11" height="4" fill="{c}" stroke="#555" stroke-width="1"/>
<rect x="24" y="18" width="2.5" height="5" fill="{c}" stroke="#555" stroke-width="0.8"/>
<rect x="28" y="18" width="2" height="4" fill="{c}" stroke="#555" stroke-width="0.8"/>
</g>'''
svg("key.svg", 32, 32, key.format(c="#f2c230", bg="none"))
svg("rising_key.svg", 32, 32, key.format(c="#d8dde3", bg="none"))
svg("slot_key.svg", 32, 32, '<rect x="1" y="1" width="30" height="30" rx="4" fill="#3a3a3a" stroke="#bbb" stroke-width="1.5"/>'
    + '<g opacity="0.35">' + key.format(c="#999", bg="none") + '</g>')
bag = '''<path d="M9 11 Q6 28 16 29 Q26 28 23 11 Z" fill="{c}" stroke="#4a2c10" stroke-width="1.5"/>
<path d="M10 11 Q16 5 22 11" fill="none" stroke="#4a2c10" stroke-width="2"/>
<rect x="9" y="9.5" width="14" height="3" rx="1.5" fill="#4a2c10"/>
<text x="16" y="25" font-family="Arial" font-weight="bold" font-size="10" text-anchor="middle" fill="#ffe680">$</text>'''
svg("bag.svg", 32, 32, bag.format(c="#a0632a"))
svg("slot_bag.svg", 32, 32, '<rect x="1" y="1" width="30" height="30" rx="4" fill="#3a3a3a" stroke="#bbb" stroke-width="1.5"/>'
    + '<g opacity="0.35">' + bag.format(c="#999") + '</g>')
svg("skull.svg", 32, 32, '''<path d="M16 3 C7 3 4 10 5 16 C6 20 8 21 9 22 L9 27 L23 27 L23 22 C24 21 26 20 27 16 C28 10 25 3 16 3 Z" fill="#f4f0e6" stroke="#222" stroke-width="1.5"/>
<ellipse cx="11.5" cy="15" rx="3.2" ry="3.6" fill="#111"/>
<ellipse cx="20.5" cy="15" rx="3.2" ry="3.6" fill="#111"/>
<path d="M16 18 L14 22 L18 22 Z" fill="#111"/>
<path d="M12 27 L12 24 M15 27 L15 24 M18 27 L18 24 M21 27 L21 24" stroke="#222" stroke-width="1"/>''')
svg("pass.svg", 32, 32, '''<rect x="3" y="7" width="26" height="18" rx="3" fill="#3cb44b" stroke="#0b4d16" stroke-width="1.5"/>
<rect x="6" y="10" width="20" height="12" rx="2" fill="none" stroke="#e8ffe8" stroke-width="1" stroke-dasharray="2 1.5"/>
<text x="16" y="20.5" font-family="Arial" font-weight="bold" font-size="9" text-anchor="middle" fill="#fff">PASS</text>''')
svg("marker.svg", 32, 32, '''<circle cx="16" cy="16" r="9" fill="#1e6fd9" stroke="#fff" stroke-width="2.5"/>
<circle cx="16" cy="16" r="3" fill="#fff"/>''')
svg("life.svg", 32, 32, '''<path d="M16 28 C4 19 2 13 4 9 C6 4 13 4 16 10 C19 4 26 4 28 9 C30 13 28 19 16 28 Z" fill="#e0282e" stroke="#fff" stroke-width="1.5"/>''')
# Compass needles on a dark plate: 0 north (up), 1 east, 2 south, 3 west.
for d in range(4):
    rot = d * 90
    svg(f"compass_{d}.svg", 106, 54, f'''<rect x="0" y="0" width="106" height="54" fill="#404040"/>
<circle cx="53" cy="27" r="24" fill="#2a2a2a" stroke="#bbb" stroke-width="1.5"/>
<text x="53" y="10" font-family="Arial" font-size="7" font-weight="bold" text-anchor="middle" fill="#ddd">N</text>
<g transform="rotate({rot} 53 27)">
<path d="M53 7 L59 27 L53 24 L47 27 Z" fill="#e02020"/>
<path d="M53 47 L59 27 L53 30 L47 27 Z" fill="#eeeeee"/>
</g>
<circle cx="53" cy="27" r="2.5" fill="#222" stroke="#fff" stroke-width="1"/>''')
# Five room styles: colours and the pattern of the door panels.
styles = {
    1: ("#8a4f2a", "#c98a52", "#f6d37a"),
    2: ("#5b3a7a", "#9b74c2", "#e7d6ff"),
    3: ("#2f5d50", "#5fa38f", "#c8f0e1"),
    4: ("#7a2f2f", "#c26464", "#ffd0c8"),
    5: ("#3b4f7a", "#7591c9", "#d8e4ff"),
}
for s, (dark, mid, light) in styles.items():
    # Turn arrows: a curved arrow on a rounded plate.
    svg(f"turn_left_{s}.svg", 120, 89, f'''<rect x="2" y="2" width="116" height="85" rx="14" fill="{mid}" stroke="{dark}" stroke-width="4"/>
<path d="M92 66 Q92 30 58 30 L44 30 L44 16 L18 40 L44 64 L44 50 L58 50 Q72 50 72 66 Z" fill="{light}" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>''')
    svg(f"turn_right_{s}.svg", 120, 89, f'''<rect x="2" y="2" width="116" height="85" rx="14" fill="{mid}" stroke="{dark}" stroke-width="4"/>
<path d="M28 66 Q28 30 62 30 L76 30 L76 16 L102 40 L76 64 L76 50 L62 50 Q48 50 48 66 Z" fill="{light}" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>''')
    panels = {
        1: '<rect x="44" y="14" width="14" height="24" fill="none" stroke="{d}" stroke-width="2"/><rect x="62" y="14" width="14" height="24" fill="none" stroke="{d}" stroke-width="2"/><rect x="44" y="44" width="14" height="30" fill="none" stroke="{d}" stroke-width="2"/><rect x="62" y="44" width="14" height="30" fill="none" stroke="{d}" stroke-width="2"/>',
        2: '<path d="M44 38 Q60 12 76 38" fill="none" stroke="{d}" stroke-width="2"/><rect x="44" y="44" width="32" height="30" fill="none" stroke="{d}" stroke-width="2"/>',
        3: '<path d="M42 20 L78 20 M42 32 L78 32 M42 44 L78 44 M42 56 L78 56 M42 68 L78 68" stroke="{d}" stroke-width="2"/>',
        4: '<path d="M44 14 L76 74 M76 14 L44 74" stroke="{d}" stroke-width="2.5"/><rect x="44" y="14" width="32" height="60" fill="none" stroke="{d}" stroke-width="2"/>',
        5: '<circle cx="60" cy="30" r="10" fill="none" stroke="{d}" stroke-width="2"/><rect x="46" y="46" width="28" height="26" rx="4" fill="none" stroke="{d}" stroke-width="2"/>',
    }[s].format(d=dark)
    svg(f"door_{s}.svg", 120, 89, f'''<rect x="2" y="2" width="116" height="85" rx="10" fill="{light}" stroke="{dark}" stroke-width="3"/>
<rect x="36" y="8" width="48" height="72" rx="3" fill="{mid}" stroke="{dark}" stroke-width="3"/>
{panels}
<circle cx="80" cy="46" r="3" fill="#f6d37a" stroke="{dark}" stroke-width="1"/>
<path d="M14 44 L28 44 M22 38 L28 44 L22 50 M92 44 L106 44 M98 38 L92 44 L98 50" stroke="{dark}" stroke-width="3" fill="none" stroke-linecap="round"/>''')
