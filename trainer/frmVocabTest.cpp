/*
 * Runs one trainer round in which the pupil types the answer to each prompt. A prompt is a text, a
 * picture (kind 1002) or a sound played on request (kind 1003). Form_Load checks the data, builds
 * the prompt and answer slot tables (drawing a random subset when a test asks for fewer items),
 * fills round_, creates the accent buttons and then starts practice (Command3_Click) or a test
 * (Command4_Click). Command1_Click, reached by OK or Enter, checks the typed text and records it
 * in round_. It draws wrong-answer feedback in PBFeedback, and NextTrainerItem moves on until
 * round_.next() reports the end, where endOfRound shows a report. Command6 restarts as practice
 * (TrainerMode 3) or test (TrainerMode 4); Return and the window close both go through
 * askBeforeClose, and Command9 prints the report through printReport.
 */
#include "trainer/frmVocabTest.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/Colors.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/PictureBox.h"
#include "platform/Printer.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "shell/CornerControls.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include "trainer/frmSortOutTestType.h"
#include "worksheets/PrintServices.h"
#include <QLocale>
#include <QPointer>
#include <algorithm>

// Registers the Trainer resource bundle at most once per process. The static flag lets every new
// form call it, and the ":/trainer/..." faces loaded in build() depend on it.
static void initTrainerPictures() {
    static bool done = false;
    if (!done) {
        Q_INIT_RESOURCE(Trainer);
        done = true;
    }
}

namespace {
// The band colour is shared by Shape8, PBFeedback and TestScoresText, and in test mode by
// HintLabel. Red is used only for lblfeedback.
const QColor vocabFormColour = RGB(0x62, 0x85, 0x18);
const QColor vocabBand = RGB(0x80, 0xAF, 0x1D);
const QColor vocabWhite = RGB(255, 255, 255);
const QColor vocabRed = RGB(255, 0, 0);
// Below this the feedback stays unreadable anyway; the drawing stops there.
constexpr double VocabFeedbackFloor = 6;

} // namespace

// Every time the form reads (start, elapsed time, printed date) goes through this replaceable
// function, so swapping it changes all of them together.
std::function<QDateTime()> frmVocabTest::Clock = [] { return QDateTime::currentDateTime(); };

// The resources must be registered before build(), because build() loads the smile and sad pixmaps
// from them.
frmVocabTest::frmVocabTest() : ActivityForm(QStringLiteral("frmVocabTest")) {
    initTrainerPictures();
    build();
}

// Places every control at fixed scale-1 twip positions. Several controls share a place:
// SoundButton and Text1BackLabel at top 1920, and PBFeedback, ExtraTestInfoLabel and
// TestScoresText on one rectangle. Visibility and ZOrder decide which of them shows.
void frmVocabTest::build() {
    setCaption("Trainer");
    Move(0, 0, 12000, 8714);
    setBackColor(vocabFormColour);
    KeyPreview = true;
    // DrawTrainerFeedback paints smile_ beside each line of good_ and sad_ beside each line of
    // bad_.
    smile_ = QPixmap(QStringLiteral(":/trainer/face_smile.svg"));
    sad_ = QPixmap(QStringLiteral(":/trainer/face_sad.svg"));

    Shape8 = new Shape(this, "Shape8");
    Shape8->setShape(0);
    Shape8->setBackStyle(1);
    Shape8->setBackColor(vocabBand);
    Shape8->setBorderStyle(0);
    Shape8->Move(0, 1800, 12000, 5295);

    lblqremaining = new Label(this, "lblqremaining");
    lblqremaining->Move(720, 120, 10335, 375);
    lblqremaining->setBackStyle(0);
    lblqremaining->setForeColor(vocabWhite);
    lblqremaining->setFontBold(true);
    lblqremaining->setFontSize(12);

    Label1 = new Label(this, "Label1");
    Label1->Move(720, 960, 10455, 735);
    Label1->setBackStyle(0);
    Label1->setForeColor(vocabWhite);
    Label1->setFontBold(true);
    Label1->setFontSize(24);
    Label1->setAlignment(2);

    BigPicBackLabel = new Label(this, "BigPicBackLabel");
    BigPicBackLabel->Move(720, 1320, 2055, 2055);
    BigPicBackLabel->setBackStyle(1);
    BigPicBackLabel->setBackColor(vocabWhite);
    BigPicBackLabel->setVisible(false);
    BigPic = new Image(this, "BigPic");
    BigPic->setStretch(true);
    BigPic->Move(750, 1350, 1995, 1995);
    BigPic->setVisible(false);

    SoundButton = new CommandButton(this, "SoundButton");
    SoundButton->Move(720, 1920, 1575, 855);
    SoundButton->setFontBold(true);
    SoundButton->setFontSize(12);
    SoundButton->setVisible(false);

    Text1BackLabel = new Label(this, "Text1BackLabel");
    Text1BackLabel->Move(720, 1920, 10455, 855);
    Text1BackLabel->setBackStyle(1);
    Text1BackLabel->setBackColor(vocabWhite);
    // The hidden measuring label used by fitAnswer: it is autosized to the typed text to find the
    // height Text1 needs at the fitted font size.
    Text1HeightLabel = new Label(this, "Text1HeightLabel");
    Text1HeightLabel->Move(720, 1920, 10455, 615);
    Text1HeightLabel->setFontBold(true);
    Text1HeightLabel->setVisible(false);
    Text1 = new TextBox(this, "Text1");
    Text1->Move(720, 2040, 10455, 615);
    Text1->setBorderStyle(0);
    Text1->setFontBold(true);
    Text1->setFontSize(24);
    Text1->setAlignment(2);

    Command1 = new CommandButton(this, "Command1");
    Command1->Move(10560, 2880, 615, 495);
    Command1->setCaption("OK");

    // Index 0 is only a template and stays hidden. Form_Load loads copies 1..n for the accent
    // letters, and placeAccentButtons lines them up from its right edge.
    auto* tmpl = new CommandButton(this, "cmdaccent", 0);
    tmpl->Move(240, 2880, 495, 495);
    tmpl->setFontBold(true);
    tmpl->setFontSize(14.25);
    tmpl->setVisible(false);
    cmdaccent.add(tmpl);

    lblfeedback = new Label(this, "lblfeedback");
    lblfeedback->Move(1560, 3840, 8535, 2295);
    lblfeedback->setBackStyle(0);
    lblfeedback->setForeColor(vocabRed);
    lblfeedback->setWordWrap(true);

    PBFeedback = new PictureBox(this, "PBFeedback");
    PBFeedback->Move(720, 3480, 10455, 3495);
    PBFeedback->setBorderStyle(0);
    PBFeedback->setBackColor(vocabBand);
    PBFeedback->setForeColor(vocabWhite);
    PBFeedback->setFontBold(true);
    PBFeedback->setFontSize(12);

    ExtraTestInfoLabel = new Label(this, "ExtraTestInfoLabel");
    ExtraTestInfoLabel->Move(720, 3480, 10455, 3495);
    ExtraTestInfoLabel->setBackStyle(0);
    ExtraTestInfoLabel->setForeColor(vocabWhite);
    ExtraTestInfoLabel->setFontBold(true);
    ExtraTestInfoLabel->setFontSize(12);
    ExtraTestInfoLabel->setWordWrap(true);

    TestScoresText = new TextBox(this, "TestScoresText");
    TestScoresText->setMultiLine(true);
    TestScoresText->setScrollBars(2);
    TestScoresText->setLocked(true);
    TestScoresText->Move(720, 3480, 10455, 3495);
    TestScoresText->setBackColor(vocabBand);
    TestScoresText->setForeColor(vocabWhite);
    TestScoresText->setFontBold(true);
    TestScoresText->setFontSize(12);
    TestScoresText->setVisible(false);

    Command8 = new CommandButton(this, "Command8");
    Command8->Move(720, 7200, 1215, 375);
    HintLabel = new PictureBox(this, "HintLabel");
    HintLabel->Move(2040, 7200, 7335, 375);
    HintLabel->setBorderStyle(0);
    HintLabel->setBackColor(vocabFormColour);
    HintLabel->setForeColor(vocabWhite);
    HintLabel->setFontBold(true);
    HintLabel->setFontSize(12);
    Command7 = new CommandButton(this, "Command7");
    Command7->Move(720, 7680, 1215, 375);
    Command7->setVisible(false);

    Command9 = new CommandButton(this, "Command9");
    Command9->Move(5280, 7680, 1215, 375);
    TestButton = new CommandButton(this, "TestButton");
    TestButton->Move(6600, 7680, 1215, 375);
    ShowScoresButton = new CommandButton(this, "ShowScoresButton");
    ShowScoresButton->Move(7920, 7680, 1455, 375);

    // The blank button lies under Return.
    Command10 = new CommandButton(this, "Command10");
    Command10->Move(10200, 7800, 495, 195);
    Command6 = new CommandButton(this, "Command6");
    Command6->Move(9960, 7200, 1215, 375);
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(9960, 7680, 1215, 375);

    std::tie(HelpPic, ResizePic) =
        MakeCornerPictures(this, {9480, 7200, 9480, 7680}, exercisepictures::Help(), exercisepictures::Resize());

    // The hidden mode starters. Form_Load shows them, calls one of their handlers and hides them
    // again, so the pupil never sees them.
    Command3 = new CommandButton(this, "Command3");
    Command3->Move(720, 2880, 1215, 375);
    Command3->setVisible(false);
    Command4 = new CommandButton(this, "Command4");
    Command4->Move(2040, 2880, 1215, 375);
    Command4->setVisible(false);

    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(11520, 7200, 615, 690);
    MediaPlayer1->setVisible(false);

    attachResizePic(ResizePic);
    setFrontRule(FrontRule::ByKindCode);
    HelpPic->Click = [this] { ShowHelp(); };

    Command1->Click = [this] { Command1_Click(); };
    Command8->Click = [this] { Command8_Click(); };
    Command7->Click = [this] { Command7_Click(); };
    Command9->Click = [this] { Command9_Click(); };
    TestButton->Click = [this] { TestButton_Click(); };
    ShowScoresButton->Click = [this] { ShowScoresButton_Click(); };
    Command6->Click = [this] { Command6_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };
    Command4->Click = [this] { Command4_Click(); };
    SoundButton->Click = [this] { SoundButton_Click(); };
    // Each change to the answer refits its font. Focus on the answer hides a mid-round report.
    // PBFeedback redraws on resize, so the feedback follows the layout scale.
    Text1->Change = [this] { fitAnswer(); };
    Text1->GotFocus = [this] { hideReportUnlessOver(); };
    HintLabel->Paint = [this] { drawHint(); };
    PBFeedback->Resize = [this] { DrawTrainerFeedback(); };
}

// --- the load ---------------------------------------------------------------------------

void frmVocabTest::Form_Load() {
    using namespace trainer;
    // The start time is taken before anything else. elapsedNow measures from it, and the printed
    // report shows it as the start.
    formStart_ = Clock();
    printedName_.clear();
    kind_ = KindCode;

    // The data check first: a file that cannot be trained goes back to its front.
    {
        // With no items, or with an answer that cannot be trained, the form declines and returns
        // before any control changes. Everything below can therefore rely on at least one pair.
        if (ItemCount < 1 || !AnswersTrainable(AnswerItems, size_t(ItemCount), FileCharset())) {
            DeclineActivity("an answer is empty or has no letter");
            return;
        }
    }

    // Captions come from numbered label texts. Return's caption depends on whether the activity
    // was opened directly (DirectActivityCode), and ShowAsLabel restyles each listed button.
    FrameLoadStart(356);
    testInProgress_ = false;
    Label1->setVisible(false);
    Text1->setVisible(false);
    Command1->setVisible(false);
    Command8->setCaption(LabelText(342));
    Command7->setCaption(LabelText(357));
    Command9->setCaption(LabelText(179));
    TestButton->setCaption(LabelText(358));
    ShowScoresButton->setCaption(LabelText(359));
    Command6->setCaption(LabelText(102));
    Command2->setCaption(DirectActivityCode.isEmpty() ? LabelText(106) : LabelText(268));
    SoundButton->setCaption(LabelText(191));
    for (Control* c : std::initializer_list<Control*>{Command8, Command7, Command9, TestButton, ShowScoresButton,
                                                      Command6, Command2, SoundButton})
        ShowAsLabel(c);

    // For picture and sound kinds the prompt sits at the left and the answer starts 120 twips to
    // its right, stretching to OK's right edge. For a picture, Text1.Left = 720+2055+120 = 2895
    // and Width = 10560+615-2895 = 8280. The accent template moves to 2895-495 = 2400, so the
    // accent row starts under the answer.
    const bool picture = kind_ == 1002, sound = kind_ == 1003;
    if (picture || sound) {
        if (picture) {
            BigPic->setVisible(true);
            BigPicBackLabel->setVisible(true);
            Text1->setLeft(BigPicBackLabel->Left() + BigPicBackLabel->Width() + 120);
        } else {
            SoundButton->setVisible(true);
            Text1->setLeft(SoundButton->Left() + SoundButton->Width() + 120);
        }
        Text1->setWidth(Command1->Left() + Command1->Width() - Text1->Left());
        Text1BackLabel->setLeft(Text1->Left());
        Text1BackLabel->setWidth(Text1->Width());
        cmdaccent(0)->setLeft(Text1->Left() - cmdaccent(0)->Width());
    }

    // The pairs in file order.
    const int n = ItemCount;
    // Starts with every pair; a test draw below replaces it with the test's item count.
    TrainerRoundItemCount = n;
    // The tables read the file's lists in place; a test's draw keeps only
    // the pair number of each slot.
    TrainerAnswers = SlotTexts(TextsRef(AnswerItems).packed(), size_t(n), true);
    if (picture)
        TrainerPrompts = SlotTexts(TextsRef(PictureNames).packed(), size_t(n), false);
    else if (sound)
        TrainerPrompts = SlotTexts(TextsRef(SoundNames).packed(), size_t(n), false);
    else
        TrainerPrompts = SlotTexts(TextsRef(PromptItems).packed(), size_t(n), true);

    // The option slots are sized for n pairs. Outside a test every per-slot flag is cleared. A
    // test draws a subset only when its count lies in 1..n-1; a count equal to n, or one out of
    // range, keeps all pairs in file order.
    EnsureTrainerOptionSlots(n);
    if (TrainerMode != 4) {
        std::fill(TrainerCaseSensitive.begin(), TrainerCaseSensitive.end(), false);
        std::fill(TrainerWholeWordsOnly.begin(), TrainerWholeWordsOnly.end(), false);
        std::fill(TrainerWholeAnswerOnly.begin(), TrainerWholeAnswerOnly.end(), false);
    } else if (TrainerTestItemCount != n && TrainerTestItemCount >= 1 && TrainerTestItemCount < n) {
        // Distinct pairs in random order.
        basic::Random::randomize();
        // Each slot from 1 to the count gets a pair not yet taken, retrying on collisions. Because
        // the count is below n, a free pair always remains. Prompts and answers draw the same
        // pair, so they stay matched. For example, n = 10 and a count of 3 gives three distinct
        // pairs and a round of 3.
        std::vector<bool> taken(size_t(n), false);
        for (int slot = 1; slot <= TrainerTestItemCount; ++slot) {
            int r;
            do {
                r = basic::Random::below(n);
            } while (taken[size_t(r)]);
            taken[size_t(r)] = true;
            TrainerPrompts.draw(size_t(slot), r);
            TrainerAnswers.draw(size_t(slot), r);
        }
        TrainerRoundItemCount = TrainerTestItemCount;
    }

    // The round.
    const int total = TrainerRoundItemCount;
    // The previous round's hint and hint pattern are dropped. reset builds total items, each with
    // its prompt source, its expected answer (empty if the slot lies beyond the answer table) and
    // its trimmed core, which the check compares against.
    hintText_.clear();
    pattern_.clear();
    round_.reset(total, [this](int i, Item& it) {
        it.promptSource = promptSource(i);
        it.expected = size_t(i) < TrainerAnswers.size() ? TrainerAnswers[size_t(i)] : QByteArray();
        it.core = TrimmedSlice(it.expected);
    });

    // Accent letters and their buttons (the cores as loaded are the trimmed answers).
    {
        // Button k shows byte k of accentLetters_ and, when clicked, inserts that letter. All of
        // them start hidden; startMode shows them.
        accentLetters_ = CollectAccentLetters(TrainerAnswers, total, TrainerCaseSensitive, FileCharset());
        for (int k = 1; k <= accentLetters_.size(); ++k) {
            CommandButton* b = cmdaccent.Load(k);
            b->setCaption(accentLetters_.mid(k - 1, 1));
            b->setVisible(false);
            b->Click = [this, k] { cmdaccent_Click(k); };
        }
        placeAccentButtons();
    }

    // The first item is selected and shown before a mode starts, so the starter handlers below
    // already see a current item.
    round_.drawFirst();
    presentItem();

    // Clean state before the mode starts.
    testInProgress_ = false;
    Label1->setVisible(false);
    Text1->setText("");
    Text1->setVisible(false);
    Command1->setVisible(false);
    Command3->setVisible(true);
    Command4->setVisible(true);
    lblfeedback->setCaption("");
    TestScoresText->setText("");
    TestScoresText->setVisible(false);
    clearFeedback();
    Command9->setVisible(false);

    // The test branch starts the test and hides the test and scores buttons. The hint button is
    // raised by one button height plus 240 twips (7200-615 = 6585), and HintLabel follows it into
    // the band.
    if (TrainerMode == 4) {
        Command4_Click();
        TestButton->setVisible(false);
        ShowScoresButton->setVisible(false);
        Command9->setLeft(ShowScoresButton->Left() + 240);
        Command8->setTop(Command8->Top() - (Command8->Height() + 240));
        HintLabel->setTop(Command8->Top());
        // Now inside the band.
        HintLabel->setBackColor(vocabBand);
    } else {
        for (int i = 1; i <= total; ++i) {
            TrainerCaseSensitive[size_t(i)] = false;
            TrainerWholeWordsOnly[size_t(i)] = false;
            TrainerWholeAnswerOnly[size_t(i)] = false;
        }
        Command3_Click();
    }
    // The starters are hidden whichever mode ran. fitAnswer runs here only when FullScreen is not
    // 1; fitPrompt always runs.
    Command3->setVisible(false);
    Command4->setVisible(false);
    FrameLoadEnd(false);
    if (FullScreen != 1) fitAnswer();
    fitPrompt();
}

// The row starts at the template's right edge and must end 120 twips before OK. Each button keeps
// the template width unless the row would be too long; then the width is the room divided by the
// count, but never below 300. For example, start 2895 and end 10440 leave 7545 twips: 20 letters
// get 377.25 each, while 30 letters get 300 each and reach 11895, past the end.
void frmVocabTest::placeAccentButtons() {
    // One row right of the template; narrower buttons when the row would
    // run under OK (or off the form).
    const int count = int(accentLetters_.size());
    if (count == 0) return;
    CommandButton* t = cmdaccent(0);
    const double start = t->Left() + t->Width();
    const bool beside = kind_ == 1002 || kind_ == 1003;
    const double end = beside ? Command1->Left() - 120 : Command1->Left() - 120;
    double w = t->Width();
    if (start + w * count > end) w = std::max(300.0, (end - start) / count);
    for (int k = 1; k <= count; ++k) {
        CommandButton* b = cmdaccent(k);
        b->Move(start + w * (k - 1), t->Top(), w, t->Height());
    }
}

// --- presenting ---------------------------------------------------------------------------

QByteArray frmVocabTest::promptSource(int item) const {
    // Any index outside the list yields an empty prompt. Picture and sound slots map to their pair
    // number first, because the path lists stay in file order; text kinds read the slot table
    // directly.
    auto get = [](TextsRef l, int i) { return i >= 0 && size_t(i) < l.size() ? l[size_t(i)] : QByteArray(); };
    if (kind_ == 1002 || kind_ == 1003) {
        const int pair = TrainerPrompts.pairOf(size_t(item));
        return get(kind_ == 1002 ? PicturePaths : SoundPaths, pair);
    }
    return get(TrainerPrompts, item);
}

// A picture that is missing or fails to load clears BigPic, so the previous item's picture never
// stays up. A sound only loads here and plays when SoundButton is clicked. A text prompt is set as
// the caption and refitted.
void frmVocabTest::presentItem() {
    const trainer::Item& it = round_.item(round_.current);
    if (kind_ == 1002) {
        if (it.promptSource.isEmpty() || !BigPic->setPictureFile(QString::fromLocal8Bit(it.promptSource)))
            BigPic->setPicture(QPixmap());
    } else if (kind_ == 1003) {
        MediaPlayer1->setFileName(it.promptSource);
    } else {
        Label1->setCaption(it.promptSource);
        fitPrompt();
    }
}

// Shows the mode name followed by the items still open. For example, total 10 and doneCount 3 show
// 7.
void frmVocabTest::writeRemaining() {
    lblqremaining->setCaption(trainer::RemainingLine(modePrefix_, round_.total() - round_.doneCount, FileLabelBase));
}

// The feedback, test notes, hint and hint pattern belong to the item being left, so they are
// cleared before advancing. A true result from next() means the round is over, and endOfRound
// takes over instead of presenting an item.
void frmVocabTest::NextTrainerItem() {
    clearFeedback();
    ExtraTestInfoLabel->setCaption("");
    hintText_.clear();
    setHint(QByteArray());
    pattern_.clear();
    if (round_.next()) {
        endOfRound();
        return;
    }
    Text1->setText("");
    Label1->setCaption("");
    writeRemaining();
    presentItem();
    if (testInProgress_) {
        const int c = round_.current;
        ExtraTestInfoLabel->setCaption(trainer::TestNotes(TrainerWholeAnswerOnly[size_t(c)],
                                                          TrainerWholeWordsOnly[size_t(c)],
                                                          TrainerCaseSensitive[size_t(c)]));
    }
}

QByteArray frmVocabTest::elapsedNow() {
    return trainer::ElapsedText(formStart_.secsTo(Clock()));
}

// Ends the round with a report over every item, plus the elapsed time captured now, which
// printReport reuses. A test also computes the average and reads the options from slot 1;
// AskTestOptions fills every slot with the same values. Command9 becomes visible so the report can
// be printed.
void frmVocabTest::endOfRound() {
    Text1->setText("");
    Label1->setCaption("");
    lblqremaining->setCaption(LabelText(144));
    Command8->setVisible(false);
    printedName_.clear();
    elapsed_ = elapsedNow();
    trainer::ReportInput in;
    in.round = &round_;
    in.promptList = &TrainerPrompts;
    in.answerList = &TrainerAnswers;
    in.elapsed = elapsed_;
    if (testInProgress_) {
        testAverage_ = trainer::TestAverage(round_);
        trainer::TestOptions o{TrainerTestItemCount, ItemCount, TrainerWholeAnswerOnly[1],
                               TrainerWholeWordsOnly[1], TrainerCaseSensitive[1]};
        TestScoresText->setText(trainer::TestEndReport(in, o));
        TestScoresText->setVisible(true);
        TestScoresText->ZOrder(0);
        Command9->setVisible(true);
        ShowOwnLabelMessageBox(this, LabelText(176) + QByteArray::number(testAverage_) + "%", LabelText(344), "Okay",
                               " ", " ", " ", "");
    } else {
        TestScoresText->setText(trainer::PracticeEndReport(in));
        TestScoresText->setVisible(true);
        TestScoresText->ZOrder(0);
        Command9->setVisible(true);
        ShowOwnLabelMessageBox(this, LabelText(343), "Quillomat", "Okay", " ", " ", " ", "");
    }
}

// --- the check ---------------------------------------------------------------------------

void frmVocabTest::hideReportUnlessOver() {
    // Once every item is done the report stays up; before that, typing or asking for a hint hides
    // it together with the print button.
    if (round_.doneCount == round_.total()) return;
    TestScoresText->setVisible(false);
    Command9->setVisible(false);
}

// Empties the texts DrawTrainerFeedback reads, so a later resize redraws nothing instead of old
// feedback.
void frmVocabTest::clearFeedback() {
    head_.clear();
    good_.clear();
    bad_.clear();
    text_.clear();
    PBFeedback->Cls();
    faceTops_.clear();
}

void frmVocabTest::Command1_Click() {
    using namespace trainer;
    // Nothing happens after the round is over, while the answer box is hidden, or when only blanks
    // are typed. The score is reset before the check, so an Ignored verdict leaves 0 with the
    // trimmed typed text stored.
    if (round_.over || !Text1->Visible()) return;
    if (Text1->Text().trimmed().isEmpty()) return;
    hideReportUnlessOver();
    round_.touched = true;
    Command7->setVisible(false);
    Item& it = round_.item(round_.current);
    it.score = 0;
    clearFeedback();
    lblfeedback->setCaption("");

    const int c = round_.current;
    CheckInput in;
    in.typed = Text1->Text();
    in.expected = it.expected;
    in.caseSensitive = TrainerCaseSensitive[size_t(c)];
    in.test = testInProgress_;
    in.wholeWordsOnly = TrainerWholeWordsOnly[size_t(c)];
    in.wholeAnswerOnly = TrainerWholeAnswerOnly[size_t(c)];
    in.hintShown = !hintCaption_.isEmpty();
    const CheckResult r = CheckAnswer(in, it.core);
    it.given = in.typed.trimmed();
    if (r.verdict == CheckResult::Ignored) return;

    // A message box can outlive the form, so self is checked after it before touching members.
    QPointer<frmVocabTest> self(this);
    if (r.verdict == CheckResult::Right) {
        if (!testInProgress_) {
            clearFeedback();
            Text1->setText(it.expected);
            ShowOwnLabelMessageBox(this, LabelText(187), "Quillomat", "Okay", " ", " ", " ", "");
            if (!self) return;
        } else {
            // In a test every right answer counts. In practice, a wrong attempt or a hint already
            // recorded for this item (attemptRecorded) means a later right answer moves on without
            // marking the item done or counting it.
            round_.attemptRecorded = false;
        }
        if (!round_.attemptRecorded) {
            it.done = true;
            it.score = r.score;
            it.given = r.given;
            round_.record(it.given, it.score);
            round_.doneCount += 1;
        }
        NextTrainerItem();
        if (Text1->Visible()) Text1->SetFocus();
        return;
    }

    // A wrong answer keeps the check's texts for drawing and records the attempt. In a test the
    // item counts as done with its partial score and the round moves on at once. In practice the
    // feedback stays and the pattern feeds the next hint. Command7 then offers the answer, and
    // attemptRecorded stops a later right answer from counting.
    head_ = r.head;
    good_ = r.good;
    bad_ = r.bad;
    text_ = r.text;
    it.score = r.score;
    it.given = r.given;
    round_.record(it.given, it.score);
    DrawTrainerFeedback();
    if (testInProgress_) {
        it.done = true;
        round_.attemptRecorded = false;
        round_.doneCount += 1;
        NextTrainerItem();
    } else {
        lblfeedback->setCaption(text_);
        pattern_ = r.pattern;
        Command7->setVisible(true);
        round_.attemptRecorded = true;
    }
    if (Text1->Visible()) Text1->SetFocus();
}

// --- feedback drawing -----------------------------------------------------------------------

namespace {
// Prints a word whose hidden letters show as letter-wide boxes. Returns the
// characters drawn.
qsizetype vocabPrintMarked(PictureBox* box, const QByteArray& word) {
    // Prints ordinary characters in runs, one Print per run. Each HiddenLetterMark is drawn as a
    // Line over one X width, inset 12% sideways and 20% vertically, and CurrentX then steps one X
    // width. An X width of 200, for example, gives a shape from x+24 to x+176. The return value is
    // the byte count, marks included.
    QByteArray run;
    auto flush = [&] {
        if (!run.isEmpty()) box->Print(run, false);
        run.clear();
    };
    for (char c : word) {
        if (c != trainer::HiddenLetterMark) {
            run += c;
            continue;
        }
        flush();
        const double x = box->CurrentX, y = box->CurrentY;
        const double w = box->TextWidth("X"), h = box->TextHeight("X");
        const double padX = w * 0.12, padY = h * 0.2;
        box->Line(x + padX, y + padY, x + w - padX, y + h - padY, QColor(), 1);
        box->CurrentX = x + w;
        box->CurrentY = y;
    }
    flush();
    return word.size();
}
double vocabMarkedWidth(PictureBox* box, const QByteArray& word) {
    // Each mark occupies one X width when drawn, so the word is measured with its marks as X.
    return box->TextWidth(QByteArray(word).replace(trainer::HiddenLetterMark, 'X'));
}
// As much of a word as can show on a line `room` wide: the word, or its
// shortest start of 64, 128, ... characters that is already wider (the box
// shows nothing past its edge, and the word takes a line of its own either
// way).
QByteArray vocabReach(PictureBox* box, const QByteArray& word, double room) {
    // Words up to 64 bytes come back whole without measuring. For a 300-byte word the prefixes of
    // 64, 128 and 256 bytes are tried, and the first one wider than room is returned; if none is
    // wider, the whole word is returned.
    for (qsizetype n = 64; n < word.size(); n *= 2) {
        const QByteArray part = word.left(n);
        if (vocabMarkedWidth(box, part) > room) return part;
    }
    return word;
}
} // namespace

// Redraws all the feedback starting at 12 points times the layout scale, one point smaller on each
// pass that overflows. At scale 1 the sizes run 12, 11, ... 6, and the loop stops at 6 with
// feedbackOverflow_ set when even that overflows. With nothing to show the box is simply cleared.
void frmVocabTest::DrawTrainerFeedback() {
    if (!PBFeedback) return;
    const double s = LayoutScale;
    const double W = PBFeedback->ScaleWidth(), H = PBFeedback->ScaleHeight();
    double size = 12 * s;
    faceTops_.clear();
    feedbackOverflow_ = false;
    feedbackDrawn_ = 0;
    if (head_.isEmpty() && good_.isEmpty() && bad_.isEmpty()) {
        PBFeedback->Cls();
        return;
    }
    while (true) {
        PBFeedback->setFontSize(size);
        PBFeedback->setForeColor(vocabWhite);
        PBFeedback->Cls();
        faceTops_.clear();
        // A line break moves at least one face height, so faces never overlap.
        const double lineH = std::max(1.2 * PBFeedback->TextHeight("X"), 0.0);
        // A face is 320 twips times the scale, and a face line needs 360 so that faces keep a
        // 40-twip gap.
        const double faceSize = 320 * s;
        const double faceStep = faceSize + 40 * s;
        double x = 0, y = 0;
        // Only what reaches into the box is measured and drawn: a long
        // answer's feedback costs what the box shows, not what it holds.
        auto printWord = [&](const QByteArray& word, double indent) {
            // A word moves to a new line at indent when it plus a blank would pass 240 twips short
            // of the right edge. CurrentX after printing becomes the next x.
            const QByteArray w = vocabReach(PBFeedback, word, W);
            const double ww = PBFeedback->TextWidth(" ") + vocabMarkedWidth(PBFeedback, w);
            if (x + ww > W - 240 * s) {
                x = indent;
                y += lineH;
            }
            PBFeedback->CurrentX = x;
            PBFeedback->CurrentY = y;
            feedbackDrawn_ += vocabPrintMarked(PBFeedback, w + " ");
            x = PBFeedback->CurrentX;
        };
        // The head: its words until they leave the box at the bottom.
        if (!head_.isEmpty()) {
            qsizetype k = 0;
            const qsizetype n = head_.size();
            // (a line break inside the answer parts its words as a blank does)
            const auto parts = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
            // Words are taken between blanks and line breaks, and the loop stops once y passes the
            // box bottom. The good and bad lines then start on the line below.
            while (k < n && y <= H) {
                while (k < n && parts(head_[k])) ++k;
                qsizetype e = k;
                while (e < n && !parts(head_[e])) ++e;
                if (e > k) printWord(head_.mid(k, e - k), 0);
                k = e;
            }
            x = 0;
            y += lineH;
        }
        bool overflow = false;
        double lineTop = y;
        // Trailing blanks are dropped so they make no empty word. A one-character word at the
        // start of a line is the line's mark and becomes the face, painted 30 twips above the
        // text. The text on a face line is then indented 375 twips times the scale.
        auto drawLines = [&](const QByteArray& text, const QPixmap& face) {
            QByteArray word;
            QByteArray t = text;
            while (t.endsWith(' ')) t.chop(1);
            bool lineStart = true;
            for (qsizetype k = 0; k < t.size() && !overflow; ++k) {
                const char c = t[k];
                // Lines end with two CRs; a break inside an answer quoted
                // on a line is a blank there.
                const bool lineEnd = c == '\r' && (k + 1 == t.size() || t[k + 1] == '\r');
                const bool sep = c == ' ' || c == '\r' || c == '\n';
                if (!sep) {
                    word += c;
                    continue;
                }
                if (!word.isEmpty()) {
                    if (lineStart && word.size() == 1) {
                        // The line's mark: its face instead.
                        lineTop = y;
                        PBFeedback->PaintPicture(face, 0, y - 30 * s, faceSize, faceSize);
                        faceTops_.push_back(y - 30 * s);
                        x = 375 * s;
                    } else {
                        printWord(word, 375 * s);
                    }
                    lineStart = false;
                    word.clear();
                }
                // Overflow is set when a text line would end within 30 twips of the bottom. It
                // stops this block and keeps the bad lines from drawing, which makes the loop
                // shrink the font.
                if (y + PBFeedback->TextHeight("X") > H - 30 * s) overflow = true;
                if (lineEnd) {
                    // The next line starts below the text and below the face.
                    y = std::max(y + lineH, lineTop - 30 * s + faceStep);
                    x = 0;
                    lineStart = true;
                    // A double CR is one line end, so its second CR is skipped. With lineH 300 and
                    // a face at 0, the next line starts at max(300, -30+360) = 330.
                    if (k + 1 < t.size() && t[k + 1] == '\r') ++k;
                }
            }
        };
        if (!good_.isEmpty()) drawLines(good_, smile_);
        if (!overflow && !bad_.isEmpty()) drawLines(bad_, sad_);
        // Recorded on every pass, so it holds the size of the last drawing, overflowing or not.
        feedbackFont_ = PBFeedback->FontSize();
        if (!overflow) break;
        if (PBFeedback->FontSize() - 1 < VocabFeedbackFloor * std::min(1.0, s)) {
            feedbackOverflow_ = true;
            break;
        }
        size = PBFeedback->FontSize() - 1;
    }
}

// --- hint, skip, accents ----------------------------------------------------------------------

void frmVocabTest::setHint(const QByteArray& text) {
    hintCaption_ = text;
    // An empty line shows nothing, so it never lies over the report.
    HintLabel->setVisible(!text.isEmpty());
    fitHint();
    drawHint();
}

// Centres one line vertically and prints only as much of the hint as reaches the width, with
// hidden letters drawn as marks.
void frmVocabTest::drawHint() {
    HintLabel->Cls();
    HintLabel->CurrentX = 0;
    HintLabel->CurrentY = std::max(0.0, (HintLabel->ScaleHeight() - HintLabel->TextHeight("X")) / 2);
    vocabPrintMarked(HintLabel, vocabReach(HintLabel, hintCaption_, HintLabel->ScaleWidth()));
}

namespace {
// The size at which a bold one-line text fits maxWidth, shrunk from start.
double vocabBoldLineSize(const QByteArray& text, double maxWidth, double start, double floor) {
    TextMeasure& m = FontsMeasure();
    m.setBold(true);
    return ShrinkToWidth(
        [&](double size) {
            m.setSize(size);
            return m.width(text);
        },
        maxWidth, start, floor);
}
} // namespace

// Marks are measured as X to match how drawHint draws them. The label keeps a margin of 120 twips
// times the scale, and the size is stored in the Tag for later layouts.
void frmVocabTest::fitHint() {
    const double s = LayoutScale;
    const QByteArray measured = QByteArray(hintCaption_).replace(trainer::HiddenLetterMark, 'X');
    const double size = vocabBoldLineSize(measured, HintLabel->Width() - 120 * s, 12 * s, 1);
    HintLabel->setFontSize(size);
    HintLabel->Tag = SetTagFontSize(HintLabel->Tag, size);
}

// In practice each click builds the next hint from the answer, the previous hint and the last
// wrong pattern. It records a "#caption#" attempt at 0%, and attemptRecorded then stops a right
// answer from counting this item. In a test the hint is the masked answer and nothing is recorded.
void frmVocabTest::Command8_Click() {
    hideReportUnlessOver();
    round_.touched = true;
    const trainer::Item& it = round_.item(round_.current);
    if (!testInProgress_) {
        hintText_ = trainer::NextPracticeHint(it.expected, hintText_, pattern_);
        setHint(hintText_);
        Command7->setVisible(true);
        round_.record("#" + Command8->Caption() + "#", QByteArray("0%"));
        round_.attemptRecorded = true;
    } else {
        setHint(trainer::MaskAnswer(it.expected, FileCharset()));
    }
    if (Text1->Visible()) Text1->SetFocus();
}

// Shows the expected answer between two label texts and then moves on with score 0. The item is
// neither marked done nor counted.
void frmVocabTest::Command7_Click() {
    QPointer<frmVocabTest> self(this);
    round_.touched = true;
    hideReportUnlessOver();
    const trainer::Item& it = round_.item(round_.current);
    ShowOwnLabelMessageBox(this, LabelText(352) + "\r\r" + it.expected.trimmed() + "\r\r" + LabelText(353), "Quillomat",
                           "Okay", " ", " ", " ", "");
    if (!self) return;
    lblfeedback->setCaption("");
    Command7->setVisible(false);
    round_.item(round_.current).score = 0;
    NextTrainerItem();
    if (Text1->Visible()) Text1->SetFocus();
}

void frmVocabTest::cmdaccent_Click(int k) {
    // Ignores indexes outside the loaded buttons; otherwise the letter replaces the selection in
    // the answer box.
    if (k < 1 || k > accentLetters_.size()) return;
    Text1->setSelText(accentLetters_.mid(k - 1, 1));
    Text1->SetFocus();
}

// --- modes ----------------------------------------------------------------------------------------

void frmVocabTest::startMode(int modeLabel, bool test) {
    modePrefix_ = LabelText(modeLabel) + " ";
    lblqremaining->setForeColor(vocabWhite);
    round_.over = false;
    testInProgress_ = test;
    for (Control* c : std::initializer_list<Control*>{Label1, Text1, lblfeedback, Command1}) c->setVisible(true);
    Label1->setVisible(kind_ != 1002 && kind_ != 1003);
    Command3->setVisible(false);
    Command4->setVisible(false);
    for (int k = 1; k <= accentLetters_.size(); ++k) cmdaccent(k)->setVisible(true);
}

void frmVocabTest::Command3_Click() {
    startMode(350, false);
    writeRemaining();
    Command8->setVisible(true);
}

// In a test PBFeedback stays hidden, so wrong answers draw into a box nobody sees. The notes show
// the current slot's options.
void frmVocabTest::Command4_Click() {
    PBFeedback->setVisible(false);
    startMode(351, true);
    if (Visible()) Text1->SetFocus();
    writeRemaining();
    const int c = round_.current;
    ExtraTestInfoLabel->setCaption(trainer::TestNotes(TrainerWholeAnswerOnly[size_t(c)],
                                                      TrainerWholeWordsOnly[size_t(c)],
                                                      TrainerCaseSensitive[size_t(c)]));
    Command8->setVisible(true);
}

bool frmVocabTest::AskTestOptions() {
    // Uses the registered dialog, centred over this form. When Driver is set it runs the dialog in
    // place of Show(1). The guard covers the dialog being destroyed while open; an empty reply
    // counts as cancelled and changes no option.
    auto* dlg = dynamic_cast<frmSortOutTestType*>(Forms::get("frmSortOutTestType"));
    if (!dlg) return false;
    QPointer<frmSortOutTestType> guard(dlg);
    dlg->Move(Left() + (Width() - dlg->Width()) / 2, Top() + (Height() - dlg->Height()) / 2);
    if (frmSortOutTestType::Driver) frmSortOutTestType::Driver(dlg);
    else dlg->Show(1);
    const QByteArray reply = guard ? dlg->TestTypeResponse : QByteArray();
    if (guard) dlg->Unload(1);
    if (reply.isEmpty()) return false;
    const trainer::ParsedReply p = trainer::ParseTestReply(reply);
    EnsureTrainerOptionSlots(ItemCount);
    std::fill(TrainerCaseSensitive.begin(), TrainerCaseSensitive.end(), p.caseSensitive);
    std::fill(TrainerWholeWordsOnly.begin(), TrainerWholeWordsOnly.end(), p.wholeWords);
    std::fill(TrainerWholeAnswerOnly.begin(), TrainerWholeAnswerOnly.end(), p.wholeAnswer);
    // Never more items than the file has.
    TrainerTestItemCount = std::clamp(p.count, 1, std::max(1, ItemCount));
    return true;
}

void frmVocabTest::TestButton_Click() {
    QPointer<frmVocabTest> self(this);
    // After the dialog the form itself may be gone. testRequested_ makes Command6 restart as a
    // test and skip the scores question.
    if (!AskTestOptions() || !self) return;
    testRequested_ = true;
    Command6_Click();
}

bool frmVocabTest::scoresQuestionApplies() const {
    // The question applies only while no report is showing, in practice (the scores button is
    // hidden in tests), without a pending test request, and once the pupil did something: two
    // items asked, or any touch.
    return !TestScoresText->Visible() && ShowScoresButton->Visible() && !testRequested_ &&
           (round_.askedCount >= 2 || round_.touched);
}

void frmVocabTest::Command6_Click() {
    QPointer<frmVocabTest> self(this);
    if (scoresQuestionApplies()) {
        // The first button shows the scores and stays; the second goes on; any other reply
        // cancels.
        const QByteArray reply = ShowOwnMessageBox(this, UI(899), "Quillomat", UI(623), UI(343), UI(52), " ", "");
        if (!self) return;
        if (reply == UI(623)) {
            ShowTrainerScores();
            return;
        }
        if (reply != UI(343)) return;
    }
    // The request flag is cleared before the restart, so the next Form_Load sees only TrainerMode.
    TrainerMode = testRequested_ ? 4 : 3;
    testRequested_ = false;
    RestartActivity();
}

bool frmVocabTest::askBeforeClose() {
    // Returns true to keep the form open. Focus first moves to the hidden default button, and a
    // destroyed form also returns true so the caller stops.
    QPointer<frmVocabTest> self(this);
    Command10->SetFocus();
    if (scoresQuestionApplies()) {
        const QByteArray reply = ShowOwnMessageBox(this, UI(899), "Quillomat", UI(623), UI(343), UI(52), " ", "");
        if (!self) return true;
        if (reply == UI(623)) {
            ShowTrainerScores();
            return true;
        }
        if (reply != UI(343)) {
            if (Text1->Visible()) Text1->SetFocus();
            return true;
        }
    }
    pattern_.clear();
    return false;
}

void frmVocabTest::Command2_Click() {
    if (askBeforeClose()) return;
    // closing_ is set before leaving, so the unload that follows does not ask again.
    closing_ = true;
    ReturnToFront();
}

void frmVocabTest::Form_QueryUnload(int& cancel, int unloadMode) {
    pattern_.clear();
    // Only unload mode 0 asks, and only when Return has not already asked; a kept form cancels the
    // unload and remembers the outcome in closeCancelled_.
    if (unloadMode == 0 && !closing_) {
        closeCancelled_ = askBeforeClose();
        if (closeCancelled_) {
            cancel = 1;
            return;
        }
        closing_ = true;
    }
    ActivityForm::Form_QueryUnload(cancel, unloadMode);
}

void frmVocabTest::StopMedia() {
    if (MediaPlayer1) MediaPlayer1->Stop();
}

// --- small handlers ---------------------------------------------------------------------------------

void frmVocabTest::Form_Activate() {
    if (TestScoresText->Visible()) TestScoresText->SetFocus();
    else if (Text1->Visible()) Text1->SetFocus();
}

void frmVocabTest::Form_KeyDown(int& keyCode, int) {
    // KeyPreview lets the form see Enter first; it is consumed (set to 0) and acts as OK.
    if (keyCode == 13) {
        keyCode = 0;
        Command1_Click();
    }
}

void frmVocabTest::SoundButton_Click() {
    MediaPlayer1->Play();
    if (Text1->Visible()) Text1->SetFocus();
}

void frmVocabTest::ShowHelp() {
    ShowOwnMessageBox(this, UI(-108) + "\r\r" + UI(-107), UI(284), "Okay", " ", " ", " ", "");
}

// --- font fitting and relayout ---------------------------------------------------------------------

void frmVocabTest::fitPrompt() {
    const double s = LayoutScale;
    // A prompt of several lines wraps in its box and is fitted there (down
    // to 7 points, cut after a whole line); one line only shrinks to the width.
    const bool lines = HoldsLineBreak(Label1->Caption());
    Label1->setWordWrap(lines);
    FreeLabelFromBox(Label1);
    // One line shrinks to the width with a floor of 4. Several lines wrap and are fitted to the
    // whole box, starting at 24 points times the scale with a floor of 1.
    const double size = lines ? FitFontToBox(Label1->Caption(), Label1->Width() - 240 * s, Label1->Height(), 24 * s, 1)
                              : vocabBoldLineSize(Label1->Caption(), Label1->Width() - 240 * s, 24 * s, 4);
    Label1->setFontSize(size);
    Label1->Tag = SetTagFontSize(Label1->Tag, size);
}

void frmVocabTest::fitAnswer() {
    const double s = LayoutScale;
    const QByteArray text = Text1->Text();
    // The answer's font shrinks to its width with a floor of 4. The hidden label is autosized to
    // the text, or to "X" when it is empty, so the height is never zero. With the back label at
    // top 1920, height 855, and a measured 555, the box becomes 675 high at top 1920+(855-675)/2 =
    // 2010.
    const double size = vocabBoldLineSize(text, Text1->Width() - 240 * s, 24 * s, 4);
    Text1->setFontSize(size);
    Text1HeightLabel->setFontSize(size);
    Text1HeightLabel->setAutoSize(true);
    Text1HeightLabel->setCaption(text.isEmpty() ? QByteArray("X") : text);
    Text1HeightLabel->setAutoSize(false);
    Text1HeightLabel->setWidth(Text1->Width() + 600 * s);
    const double h = Text1HeightLabel->Height();
    Text1->setTop(Text1BackLabel->Top() + (Text1BackLabel->Height() - h) / 2);
    Text1->setHeight(h + 120 * s);
    Text1->setTop(Text1BackLabel->Top() + (Text1BackLabel->Height() - Text1->Height()) / 2);
    // Font size, height and top go into the Tag so later layouts keep them.
    Text1->Tag = SetTagTop(SetTagHeight(SetTagFontSize(Text1->Tag, size), Text1->Height()), Text1->Top());
    Text1HeightLabel->Tag = SetTagFontSize(Text1HeightLabel->Tag, size);
}

void frmVocabTest::OnRelayout() {
    // The band is stretched to the form width and sent behind the other controls. Feedback, hint,
    // answer and prompt are then refitted at the new scale.
    Shape8->Move(0, Shape8->Top(), ScaleWidth(), Shape8->Height());
    Shape8->ZOrder(1);
    DrawTrainerFeedback();
    fitHint();
    drawHint();
    if (TestScoresText->Visible()) TestScoresText->SetFocus();
    else if (Text1->Visible()) Text1->SetFocus();
    fitAnswer();
    fitPrompt();
}

// --- the report ------------------------------------------------------------------------------------

void frmVocabTest::ShowTrainerScores() {
    // Shows the scores mid-round and refreshes the elapsed time that printing reuses; it does
    // nothing once the round is over.
    if (round_.over) return;
    elapsed_ = elapsedNow();
    trainer::ReportInput in;
    in.round = &round_;
    in.promptList = &TrainerPrompts;
    in.answerList = &TrainerAnswers;
    in.elapsed = elapsed_;
    TestScoresText->setText(trainer::ScoresReport(in));
    Command9->setVisible(true);
    TestScoresText->setVisible(true);
    TestScoresText->ZOrder(0);
    TestScoresText->SetFocus();
}

void frmVocabTest::Command9_Click() {
    QPointer<frmVocabTest> self(this);
    auto cancelled = [this] { ShowOwnMessageBox(this, UI(412), "Quillomat", "Okay", " ", " ", " ", ""); };
    QByteArray name;
    // Asks until the name is not blank; the "#cancel#" reply ends with a message. printedName_
    // keeps the first name typed since the load or the round end, and printReport compares later
    // names with it.
    do {
        name = ShowOwnInputBox(UI(915), UI(916), UI(362), UI(52), " ", " ", "", "");
        if (!self) return;
        if (name == "#cancel#") {
            cancelled();
            return;
        }
    } while (name.trimmed().isEmpty());
    name = name.trimmed();
    if (printedName_.isEmpty()) printedName_ = name;
    const QByteArray reply = ShowPrintDialog(this);
    if (!self) return;
    // A blank reply from the print dialog counts as cancelled. Otherwise the copy count is read,
    // the print scale applied, and printReport runs inside the job.
    if (reply.trimmed().isEmpty()) {
        cancelled();
        return;
    }
    int copies = CopiesFromReply(reply);
    ApplyPrintScale();
    RunPrintJob(this, copies, [this, name, copies] { printReport(name, copies); });
}

void frmVocabTest::printReport(const QByteArray& typedName, int) {
    PrintSurface& p = printing::Printer();
    const double s = PrintScale;
    p.setFontName(QStringLiteral("Arial"));
    p.setFontCharset(FileCharset());
    p.setFontBold(true);
    p.setFontItalic(false);
    p.setFontStrikethru(false);
    p.setFontSize(12 * s);
    // Margins are 1000 twips times the print scale on every side. printLine advances y by one
    // line; printRight does not, so it shares the next printLine's row.
    const double left = 1000 * s;
    const double right = p.ScaleWidth() - 1000 * s;
    double y = 1000 * s;
    auto lineHeight = [&p] { return p.TextHeight("X"); };
    auto printLine = [&](const QByteArray& text) {
        p.CurrentX = left;
        p.CurrentY = y;
        p.Print(text, false);
        y += lineHeight();
    };
    auto printRight = [&](const QByteArray& text) {
        p.CurrentX = right - p.TextWidth(text);
        p.CurrentY = y;
        p.Print(text, false);
    };
    auto blank = [&] { y += lineHeight(); };
    const QLocale loc = QLocale::system();

    // Header, first page only.
    printRight(loc.toString(Clock(), QLocale::ShortFormat).toLocal8Bit());
    printLine(UIWithinFileText(333) + ": " + typedName);
    blank();
    // When the name typed now differs from the first name given, that first name is printed
    // beneath it in small type.
    if (typedName != printedName_) {
        p.setFontBold(false);
        p.setFontSize(8 * s);
        printLine(UIWithinFileText(921) + " " + printedName_);
        p.setFontBold(true);
        p.setFontSize(12 * s);
        blank();
    }
    p.setFontSize(20 * s);
    printLine("Quillomat3 - " + (testInProgress_ ? UIWithinFileText(918) + " " + QByteArray::number(testAverage_) + " %" : UIWithinFileText(917)));
    p.setFontSize(12 * s);
    blank();
    printLine(UIWithinFileText(204) + (OpenedFileName.isEmpty() ? UIWithinFileText(616) : OpenedFileName));
    blank();
    // Uses the elapsed time captured at the round end or at the last scores display, and measures
    // it now only when none was captured.
    const QByteArray elapsed = elapsed_.isEmpty() ? elapsedNow() : elapsed_;
    printRight(UIWithinFileText(907) + " " + elapsed);
    printLine(UIWithinFileText(919) + " " + loc.toString(formStart_.time(), QLocale::ShortFormat).toLocal8Bit());
    blank();

    const double maxWidth = p.ScaleWidth() - 2000 * s;
    auto width = [&p](const QByteArray& t) { return p.TextWidth(t); };
    auto printBlock = [&](const QList<QByteArray>& lines, const QList<bool>& attempt) {
        QList<QByteArray> out;
        for (qsizetype k = 0; k < lines.size(); ++k) out += trainer::BreakPrintLine(lines[k], maxWidth, attempt[k], width);
        // A block breaks onto a new page as a whole when its lines at one and a half line heights
        // would pass the bottom margin. For example, y 14000, line height 200 and 4 lines reach
        // 15200.
        if (y + 1.5 * lineHeight() * double(out.size()) > p.ScaleHeight() - 1000 * s) {
            p.NewPage();
            y = 1000 * s;
        }
        for (const QByteArray& l : out) printLine(l);
    };

    // A test prints its option notes, then one block per slot: the prompt with the expected
    // answer, then the given answer with its score.
    if (testInProgress_) {
        trainer::TestOptions o{TrainerTestItemCount, ItemCount, TrainerWholeAnswerOnly[1],
                               TrainerWholeWordsOnly[1], TrainerCaseSensitive[1]};
        for (const QByteArray& note : trainer::TestOptionNotes(o)) {
            printLine(note);
            blank();
        }
        p.setFontBold(false);
        p.setFontSize(8 * s);
        for (int i = 1; i <= round_.total(); ++i) {
            const trainer::Item& it = round_.item(i);
            printBlock({QByteArray::number(i) + ") " + TrainerPrompts[size_t(i)] + " >>> " + it.expected,
                        "    - " + it.given + " : " + QByteArray::number(it.score) + "%"},
                       {false, false});
        }
    } else {
        trainer::ReportInput in;
        in.round = &round_;
        in.promptList = &TrainerPrompts;
        in.answerList = &TrainerAnswers;
        int listed = 0, attempts = 0;
        // Practice prints done, listed and attempt counts and then the blocks; the first line of
        // each block is flagged false for BreakPrintLine and the rest true.
        const auto blocks = trainer::ScoresBlocks(in, &listed, &attempts);
        const QByteArray n = QByteArray::number(round_.total());
        printLine(QByteArray::number(round_.doneCount) + " / " + n + UIWithinFileText(904));
        blank();
        printRight(UIWithinFileText(906) + " " + QByteArray::number(attempts));
        printLine(UIWithinFileText(905) + " " + QByteArray::number(listed) + " / " + n);
        blank();
        p.setFontBold(false);
        p.setFontSize(8 * s);
        blank();
        for (const auto& b : blocks) {
            QList<bool> attempt;
            for (qsizetype k = 0; k < b.size(); ++k) attempt << (k > 0);
            printBlock(b, attempt);
        }
    }
}
