#pragma once
// Dialogue and mix-and-gap files of Find it! pairs whose texts hold line
// breaks: breaks alone in a question or an answer (first, in the middle,
// last), an empty question, an answer or question with a break before or
// after it. Each is written from a fixture, in the text form (where a field
// may hold lone line feeds) or in the binary form (any break), with the
// player's own reader and writer, and read back.
//
// A row says which of its base pairs the game plays, in file order: the
// expected questions and answers are the base pairs' own texts.
#include "platform/Basic.h"
#include "shell/BinaryFormat.h"
#include "shell/DialogueState.h"
#include "shell/Dispatch.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include <QDir>
#include <QFile>
#include <QList>
#include <QTest>

namespace finditfiles {

struct Pair {
    QByteArray question, answer;
};

// Six pairs whose answers occur in the fixture's text.
inline QList<Pair> basePairs(bool dialogue) {
    if (dialogue)
        return {{"Who speaks first?", "Excuse me"}, {"What is free?", "seat"},   {"What does B say first?", "Yes"},
                {"What may A do?", "sit down"},     {"What does A say?", "Thank you"}, {"How much?", "very much"}};
    return {{"Which building?", "house"},       {"Where does it stand?", "hill"}, {"Who had lived there?", "Nobody"},
            {"For how long?", "many years"},    {"Who spoke?", "Anna"},          {"Who laughed?", "brother"}};
}

struct Row {
    QByteArray name;
    bool dialogue = false;
    bool binary = false;
    QList<Pair> pairs;   // as the file holds them
    QList<int> played;   // base pairs the game plays, in file order
};

inline QList<int> allBut(int n, int leftOut, int end = -1) {
    QList<int> out;
    for (int i = 0; i < n && (end < 0 || i < end); ++i)
        if (i != leftOut) out << i;
    return out;
}

inline QByteArray shownBreak(const QByteArray& b) {
    QByteArrayList parts;
    for (char c : b) parts << (c == '\r' ? "CR" : c == '\n' ? "LF" : "blank");
    return parts.join('+');
}

inline QList<Row> rows() {
    QList<Row> out;
    for (bool dialogue : {true, false}) {
        const QList<Pair> base = basePairs(dialogue);
        const int n = int(base.size());
        for (bool binary : {false, true}) {
            const QByteArray prefix = QByteArray(dialogue ? "dialogue" : "mix-and-gap") + (binary ? ", binary" : ", text");
            // The text form splits its fields at every CR: only line feeds stay
            // in a field. The binary form trims blanks off a field's ends.
            const QList<QByteArray> breaks = binary ? QList<QByteArray>{"\n", "\r\n", "\r", "\n\n", "\r\n \r\n"}
                                                    : QList<QByteArray>{"\n", "\n\n", " \n "};
            for (const QByteArray& br : breaks)
                for (bool inQuestion : {true, false})
                    for (int at : {0, 2, n - 1}) {
                        Row r;
                        r.name = prefix + ", " + shownBreak(br) + " alone as " + (inQuestion ? "question " : "answer ") +
                                 QByteArray::number(at + 1);
                        r.dialogue = dialogue;
                        r.binary = binary;
                        r.pairs = base;
                        (inQuestion ? r.pairs[at].question : r.pairs[at].answer) = br;
                        r.played = allBut(n, at);
                        out << r;
                    }
            const QByteArray lf = binary ? "\r\n" : "\n";
            {
                Row r{prefix + ", empty question 4 ends the list", dialogue, binary, base, allBut(n, -1, 3)};
                r.pairs[3].question.clear();
                out << r;
            }
            {
                Row r{prefix + ", breaks as question 2, empty question 4", dialogue, binary, base, {0, 2}};
                r.pairs[1].question = lf;
                r.pairs[3].question.clear();
                out << r;
            }
            {
                Row r{prefix + ", breaks as answer 1, empty question 2", dialogue, binary, base, {}};
                r.pairs[0].answer = lf;
                r.pairs[1].question.clear();
                out << r;
            }
            {
                Row r{prefix + ", the only pair breaks alone", dialogue, binary, QList<Pair>{Pair{lf, base[0].answer}}, {}};
                out << r;
            }
            // A break round a text is no line of it: the pair is played as without it.
            for (const char* where : {"after", "before"})
                for (bool inQuestion : {false, true}) {
                    Row r{prefix + ", " + (inQuestion ? "question" : "answer") + " 2 with a break " + where, dialogue,
                          binary, base, allBut(n, -1)};
                    QByteArray& t = inQuestion ? r.pairs[1].question : r.pairs[1].answer;
                    t = qstrcmp(where, "after") == 0 ? QByteArray(t + lf) : QByteArray(lf + t);
                    out << r;
                }
        }
    }
    return out;
}

inline QByteArray fixturePath(bool dialogue) {
    return QByteArray(QL_TEST_DATA_DIR) + (dialogue ? "/../../dialogue/data/short.QDD" : "/../../mixgap/data/hill.QTX");
}
// The fixture's first Find it! question, where its pair block starts.
inline QByteArray fixtureFirstQuestion(bool dialogue) {
    return dialogue ? "Is the seat free?" : "Find the word for a large building.";
}
constexpr int TextPairs = 16;

inline TextList& questions(bool dialogue) { return dialogue ? DialogueFindQuestions : MixGapFindQuestions; }
inline TextList& answers(bool dialogue) { return dialogue ? DialogueFindAnswers : MixGapFindAnswers; }

// Writes the row's file into folder and returns its path (empty on failure).
inline QByteArray writeRow(const Row& row, const QString& folder) {
    const ActivityKind kind = row.dialogue ? ActivityKind::Dialogue : ActivityKind::MixAndGap;
    QFile in(QString::fromLocal8Bit(fixturePath(row.dialogue)));
    if (!in.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> lines = in.readAll().split('\n');
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    const qsizetype first = lines.indexOf(fixtureFirstQuestion(row.dialogue));
    if (first < 0 || first + 2 * TextPairs >= lines.size()) return {};
    QList<Pair> text = row.pairs;
    // The binary form takes every break; the text form starts from lines alone.
    if (row.binary)
        for (Pair& p : text) p = {"q", "a"};
    for (int k = 0; k < TextPairs; ++k) {
        lines[first + 2 * k] = k < text.size() ? text[k].question : QByteArray();
        lines[first + 2 * k + 1] = k < text.size() ? text[k].answer : QByteArray();
    }
    lines[first + 2 * TextPairs] = "1";   // file order
    QDir().mkpath(folder);
    const QString textPath = folder + (row.dialogue ? QStringLiteral("/pairs.QDD") : QStringLiteral("/pairs.QTX"));
    QFile out(textPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    out.write(lines.join("\r\n"));
    out.close();
    if (!row.binary) return QFile::encodeName(textPath);
    // Read where the fixture lies, so that its recording is found and embedded.
    ReadActivityOptions o;
    o.webFetch = false;
    if (ReadActivityFile(kind, fixturePath(row.dialogue), o) != 0) return {};
    (row.dialogue ? DialogueFindKeepOrder : MixGapFindKeepOrder) = 1;
    for (int k = 1; k <= TextPairs; ++k) {
        questions(row.dialogue)[size_t(k)] = k <= row.pairs.size() ? row.pairs[k - 1].question : QByteArray();
        answers(row.dialogue)[size_t(k)] = k <= row.pairs.size() ? row.pairs[k - 1].answer : QByteArray();
    }
    (row.dialogue ? DialogueFindPairCount : MixGapFindPairCount) = int(row.pairs.size());
    if (!row.dialogue)
        for (const char* marker : {" multigap", " altgap", " promptgap", " longgap", " rcomp"})
            EnabledActivityCodes.replace(marker, "");
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/pairs.") + QLatin1String(KindFileKey(kind)));
    if (WriteBinaryActivityFile(path, KindFileKey(kind)) != 0) return {};
    return BinaryWritePath(path);
}

// Reads the row's file (a binary file unpacks its media into TempFolder);
// false unless the reader took every pair as written.
inline bool readRow(const Row& row, const QByteArray& path) {
    const ActivityKind kind = row.dialogue ? ActivityKind::Dialogue : ActivityKind::MixAndGap;
    ReadActivityOptions o;
    o.webFetch = false;
    if (path.isEmpty() || ReadActivityFile(kind, path, o) != 0) return false;
    for (int k = 0; k < row.pairs.size(); ++k)
        if (questions(row.dialogue)[size_t(k + 1)] != row.pairs[k].question ||
            answers(row.dialogue)[size_t(k + 1)] != row.pairs[k].answer)
            return false;
    return true;
}

// The rows as a test's data: one "row" column of indexes into rows().
inline void addRowsAsData() {
    QTest::addColumn<int>("row");
    const QList<Row> all = rows();
    for (int i = 0; i < all.size(); ++i) QTest::newRow(all[i].name.constData()) << i;
}

// Writes row `index`'s file into `folder` and reads it; its path, empty
// when it could not be written or read back as written.
inline QByteArray writtenAndRead(int index, const QString& folder) {
    const Row r = rows()[index];
    const QByteArray path = writeRow(r, folder);
    return readRow(r, path) ? path : QByteArray();
}

} // namespace finditfiles
