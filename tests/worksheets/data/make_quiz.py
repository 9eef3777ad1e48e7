#!/usr/bin/env python3
# Writes the text-form quiz fixtures (code page 1252, CR LF) from the tables
# below. Run from this folder; the binary forms come from build/tools/ql-binarize.
LONG = ("Marie leaves her flat in Lyon at half past seven every morning, buys a croissant "
        "at the bakery on the corner, takes the tram to the station, reads the newspaper "
        "on the train to Grenoble and arrives at her office just before nine o'clock, "
        "where her colleagues are already drinking coffee and talking about the weekend. "
        "How does Marie travel from her flat to the station?")

# (question, [(answer, feedback, right)], sound, picture)
QUIZ = [
    ("Is « chat » a cat or a dog?",
     [("a cat", "Yes, le chat is a cat.", True), ("a dog", "No, a dog is le chien.", False)], "", "cat.png"),
    ("Listen: which word means 'house'?",
     [("la maison", "Well done!", True), ("la voiture", "That is a car.", False),
      ("l'arbre", "That is a tree.", False)], "q2.wav", ""),
    ("Listen and choose the number you hear.",
     [("17", "", True), ("70", "", False), ("7", "", False), ("27", "", False)], "q3.wav", ""),
    ("What colour is the apple?",
     [("rouge", "", True), ("vert", "", False), ("bleu", "", False), ("jaune", "", False),
      ("noir", "", False)], "", "apple.png"),
    (LONG,
     [("by tram", "Right: she takes the tram.", True), ("by bus", "Read again.", False),
      ("on foot", "Read again.", False), ("by car", "Read again.", False),
      ("by bike", "Read again.", False), ("by train", "The train goes to Grenoble.", False)], "", ""),
    ("Which day comes after « mardi »?",
     [("mercredi", "", True), ("lundi", "", False), ("jeudi", "", False), ("vendredi", "", False),
      ("samedi", "", False), ("dimanche", "", False), ("mardi", "", False)], "", ""),
    ("Which of these is a fruit?",
     [("la pomme", "Oui !", True), ("la carotte", "A vegetable.", False),
      ("le pain", "Bread.", False), ("le fromage", "Cheese.", False), ("le lait", "Milk.", False),
      ("l'eau", "Water.", False), ("le poisson", "Fish.", False), ("le riz", "Rice.", False)], "", ""),
    ("What is the weather like?",
     [("Il fait beau.", "Yes, the sun is shining.", True), ("Il pleut.", "No rain here.", False),
      ("Il neige.", "No snow here.", False), ("Il fait froid.", "It looks warm.", False),
      ("Il y a du vent.", "Not windy.", False), ("Il y a du brouillard.", "No fog.", False),
      ("Il fait nuit.", "It is day.", False), ("Il y a un orage.", "No storm.", False),
      ("Il gèle.", "Not freezing.", False)], "", "sun.png"),
    ("Which month comes after « avril »?",
     [("mai", "", True), ("janvier", "", False), ("février", "", False), ("mars", "", False),
      ("juin", "", False), ("juillet", "", False), ("août", "", False), ("septembre", "", False),
      ("octobre", "", False), ("décembre", "", False)], "", ""),
    ("« Je suis » means 'I am'.",
     [("True", "Correct: être, je suis.", True), ("False", "It does mean 'I am'.", False)], "", ""),
    ("Where do you live? « J'habite dans une ... »",
     [("maison", "Yes, a house.", True), ("pomme", "An apple?", False), ("soleil", "The sun?", False)],
     "", "house.png"),
    ("Which is the right translation of 'We are going to the cinema tonight'?",
     [("Nous allons au cinéma ce soir.", "Perfect.", True),
      ("Nous allez au cinéma ce soir.", "Check the verb ending.", False),
      ("Nous allons à la cinéma ce soir.", "Cinéma is masculine.", False),
      ("Vous allons au cinéma ce soir.", "Check the subject.", False),
      ("Nous allons au cinéma cette soir.", "Soir is masculine.", False),
      ("Nous vont au cinéma ce soir.", "Check the verb.", False),
      ("Nous allons aux cinéma ce soir.", "One cinema: au.", False),
      ("Nous aller au cinéma ce soir.", "Conjugate the verb.", False),
      ("Nous allons en cinéma ce soir.", "Use au.", False),
      ("Nous allons au cinéma ce matin.", "Tonight, not this morning.", False)], "", ""),
]


def write(name, title, questions, quiz_sound, with_media):
    lines = [title, "Choose the correct answer for each question.", str(len(questions))]
    for text, answers, _, _ in questions:
        lines += [text, str(len(answers))]
        for a, f, right in answers:
            lines += [a, f, "True" if right else "False"]
    if with_media:
        lines.append(quiz_sound)
        lines += [q[2] for q in questions]
        lines += [q[3] for q in questions]
    lines.append("0")
    with open(name, "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))


write("quiz.QDM", "Petit quiz de français", QUIZ, "intro.wav", True)
# No title, no sounds, no pictures: four questions.
plain = [(q[0], q[1], "", "") for q in (QUIZ[0], QUIZ[2], QUIZ[5], QUIZ[9])]
write("quiz_plain.QDM", "", plain, "", False)
