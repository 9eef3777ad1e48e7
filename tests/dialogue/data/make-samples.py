#!/usr/bin/env python3
# Writes the sample dialogues (text form) and their recordings; run from this
# folder. The binary forms come from build/tools/ql-binarize afterwards.
import os, subprocess, tempfile

FIND_PAIRS = 16

def sample(stem, a, b, instructions, find, label_base, encoding="cp1252", speak=2):
    lines = [str(len(a)), str(len(b))] + instructions + a + b + [str(label_base), stem + ".wav"]
    pairs = []
    for q, ans in find:
        pairs += [q, ans]
    pairs += [""] * (2 * FIND_PAIRS - len(pairs))
    lines += pairs + ["0", "Find the answers in the dialogue."]
    with open(stem + ".QDD", "wb") as f:
        f.write("\r\n".join(lines).encode(encoding) + b"\r\n")
    # Two voices, A then B, a few lines only: small files.
    folder = stem + "_dialsound"
    os.makedirs(folder, exist_ok=True)
    voice = {"pl": ("pl+m3", "pl+f3"), "en": ("en+m3", "en+f3")}["pl" if encoding == "cp1250" else "en"]
    parts = []
    with tempfile.TemporaryDirectory() as tmp:
        rows = []
        for i in range(max(len(a), len(b))):
            if i < len(a): rows.append((voice[0], a[i]))
            if i < len(b): rows.append((voice[1], b[i]))
        for k, (v, text) in enumerate(rows[:speak]):
            p = os.path.join(tmp, "%d.wav" % k)
            subprocess.run(["espeak-ng", "-v", v, "-s", "160", "-w", p, text], check=True)
            parts.append(p)
        subprocess.run(["sox"] + parts + ["-r", "8000", "-c", "1", "-b", "8",
                        os.path.join(folder, stem + ".wav")], check=True)

EN = ["Put the lines in the right order.", "Drag each second half next to its first half.",
      "Put the words of each line in order.", "Fill the gaps."]
TWENTY = ("Well, I usually take the number twelve bus, but on sunny days I walk "
          "along the river with my dog.")
assert len(TWENTY.split()) == 20

sample("full",
       ["Hello, Anna! How are you today?", "Not bad. Where are you going?", TWENTY,
        "Really? Is that far?", "Oh, that sounds lovely.", "Can I come with you tomorrow?",
        "Great! See you at eight, then."],
       ["I'm fine, thanks. And you?", "I'm going to school. How do you get to work?",
        "Every day?", "No, only about twenty minutes.", "It is, when it doesn't rain!",
        "Of course. Let's meet at the bridge.", "Bye, Tom!"],
       EN, [("Who is Tom talking to?", "Anna"), ("Where is Anna going?", "to school"),
            ("How long is the walk?", "twenty minutes")], 0)

sample("short", ["Excuse me, is this seat free?", "Thank you very much."], ["Yes, please sit down."],
       EN, [("Is the seat free?", "Yes")], 0, speak=3)

sample("blank", ["Hi!", "", "What time is it?"], ["Hello.", "Sorry?", "Nearly six."],
       EN, [("What time is it?", "Nearly six")], 0, speak=3)

sample("toolong",
       ["Tell me about your holiday.",
        "We drove to the coast on Monday, stayed in a small hotel near the harbour, and we swam every single morning."],
       ["It was wonderful, thank you.", "Lucky you!"],
       EN, [("Where did they stay?", "in a small hotel")], 0)

sample("uneven", ["Good morning, class."],
       ["Good morning!", "Are we starting now?", "Can we open the window?", "It is very warm."],
       EN, [("Who speaks first?", "the teacher")], 0, speak=3)

sample("polish",
       ["Dzień dobry! Jak się masz?", "Dokąd idziesz?", "Czy to daleko?"],
       ["Dziękuję, dobrze. A ty?", "Idę do szkoły, ale najpierw do sklepu.", "Nie, tylko pięć minut."],
       ["Ułóż zdania we właściwej kolejności.", "Połącz połówki zdań.", "Ułóż słowa w zdaniach.", "Uzupełnij luki."],
       [("Dokąd idzie?", "do szkoły"), ("Czy to daleko?", "nie")], 600, encoding="cp1250")
