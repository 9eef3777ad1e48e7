#!/usr/bin/env python3
# Writes the dialogue worksheet fixtures (text form); run from this folder.
# The label base is a file label base: 0 English, 600 Polish.
# The binary forms come from build/tools/ql-binarize afterwards.
PAIRS = 16
INS = ["Put the lines in the right order.", "Drag each second half next to its first half.",
       "Put the words of each line in order.", "Fill the gaps."]

def write(stem, a, b, find, keep=0, base=0, encoding="cp1252", instruction="Find the answers in the dialogue."):
    lines = [str(len(a)), str(len(b))] + INS + a + b + [str(base), ""]
    pairs = []
    for q, ans in find:
        pairs += [q, ans]
    pairs += [""] * max(0, 2 * PAIRS - len(pairs))
    lines += pairs + [str(keep), instruction]
    with open(stem + ".QDD", "wb") as f:
        f.write("\r\n".join(lines).encode(encoding) + b"\r\n")

A14 = ["Hello, Tom - how are you today?", "I'm fine, thanks. It's 5 o'clock.", "Yes", "",
       "Let's go to the park at 10, then.", "Well - maybe not; it's raining.", "OK, see you!"]
B14 = ["Hi Ann, I am well, thank you.", "Is it really that late?", "Great - let's go.", "Sure",
       "Where shall we meet, at the bridge?", "Then the cafe on 2nd Street.", "Bye!"]
FIND = [("Who says hello first?", "Ann"), ("What time is it?", "5 o'clock")]
write("dialws14", A14, B14, FIND, keep=1)
LONG21 = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen seventeen eighteen nineteen twenty more"
write("dialws21", A14[:3] + [LONG21], B14[:4], FIND)
write("dialwsone", ["Yes", "No", "Maybe"], ["Fine", "Well", "OK"], FIND)
long_q = [("Where in the dialogue does the speaker say something about the " + "weather and the time and the place where they will meet " * 3 + "(%d)?" % i, "bridge") for i in range(16)]
long_q[5] = ("Find the sentence " + "that tells us what the two friends will do later in the day " * 12 + "?", "park")
write("dialwsfind", A14, B14, long_q)
write("dialwsnopair", A14, B14, [("Who says hello first?", "")])
write("dialwspl", ["Dzień dobry, jak się masz?", "Świetnie - dziękuję.", "Źle", ""],
      ["Dobrze, a ty?", "Żółw idzie do sklepu o 5.", "Tak", ""], [("Kto mówi pierwszy?", "A")],
      base=600, encoding="cp1250", instruction="Znajdź odpowiedzi.")
