/*
 * Front page of a dialogue file. The constructor builds the media bar, the read-only dialogue text
 * with its side strip and enlarge button, the worksheet button and the voice recorder. The
 * remaining members are FrontPage overrides. beforeTiles normalises and shows the dialogue,
 * afterTilesChosen hides tiles by the dialogue's content, and setUpPreview sizes the text and
 * media bar from a layout computed on the page's shapes. Word-game tiles launch through the
 * word-game kit, and Form_Unload clears the shared dialogue state.
 */
#include "dialogue/frmDialFront2.h"
#include "platform/CodePage.h"
#include "shell/OwnBoxes.h"
#include "dialogue/DialogueFrontRules.h"
#include "dialogue/DialogueRows.h"
#include "platform/Forms.h"
#include "shell/DialogueState.h"
#include "shell/LayoutTag.h"
#include "shell/ModuleState.h"
#include "shell/Startup.h"
#include "wordgames/WordGameKit.h"
#include <QPointer>
#include <climits>

using namespace fronts;

namespace {
const QColor BarColour = RGB(89, 60, 113);
const QColor BarDark = RGB(64, 40, 86);
const QColor MediaBarColour = RGB(255, 246, 226);
const QColor InkColour = RGB(72, 36, 96);
constexpr double TextTop = 2295; // the enlarge button's top; the text starts there
} // namespace

frmDialFront2::frmDialFront2() : FrontPage("frmDialFront2", FrontKind::Dialogue) {
    setFrontColors(BarColour, BarDark);
    // The media bar runs the width of the page and bounds the tile area.
    Shape3->Move(240, 840, 11415, 1095);
    Shape3->setBackColor(MediaBarColour);
    Label6->Move(360, 1020, 3805, 495);
    Label6->setForeColor(InkColour);
    Text2->Move(4285, 930, 3300, 915);
    Text2->setBackColor(MediaBarColour);
    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(7800, 1080, 3735, 615);

    Label11 = new Label(this, "Label11");
    // The strip, the text and the "+" button share one top; the button sits over the strip's upper
    // end.
    Label11->Move(300, TextTop, 330, 4905);
    Label11->setBackStyle(1);
    Label11->setBackColor(BarDark);
    Text1 = new TextBox(this, "Text1");
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    Text1->setLocked(true);
    Text1->Move(660, TextTop, 6900, 4905);
    Text1->setFontSize(12);
    Text1->setFontBold(true);
    Text1->setForeColor(RGB(30, 30, 30));
    Text1->TabStop = false;
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(300, TextTop, 330, 330);
    Command2->setCaption("+");
    Command2->setFontBold(true);
    Command2->Click = [this] { Command2_Click(); };
    Command2->TabStop = false;

    Command4 = new CommandButton(this, "Command4");
    Command4->Move(7680, 7560, 1575, 495);
    Command4->setFontBold(true);
    Command4->Click = [this] { Command4_Click(); };
    Recorder = new VoiceRecorder(this, 6600, 7080, 7620);
}

void frmDialFront2::beforeTiles() {
    // Blank lines become three spaces in the model: the exercises see them so.
    dialogue::BlankLinesToThreeSpaces(DialogueLinesA, DialogueLineCountA);
    dialogue::BlankLinesToThreeSpaces(DialogueLinesB, DialogueLineCountB);
    // The text is built from the rows after the blank-line change above, so blank lines show as
    // three spaces.
    Text1->setText(dialogue::DialogueText(dialogue::CurrentDialogueRows(INT_MAX), codepage::MostShownChars));
    // The count is kept for afterTilesChosen, which decides with it which tiles show.
    CompleteFindPairCount = dialogue::CompleteFindPairs(DialogueFindQuestions, DialogueFindAnswers);
}

QByteArray frmDialFront2::completedActivityCodes() const {
    return dialogue::CompleteDialogueCodes(EnabledActivityCodes, DirectActivityCode);
}

void frmDialFront2::afterTilesChosen() {
    const std::vector<bool> v = dialogue::DialogueTilesAtLoad(EnabledActivityCodes, CompleteFindPairCount);
    // Only tiles within both the page's tile count and the returned flags are touched; any others
    // keep their visibility.
    for (int i = 0; i < tileCount() && i < static_cast<int>(v.size()); ++i) Image1(i)->setVisible(v[size_t(i)]);
}

// The tile area spans the media bar's width and runs vertically between the two background bars,
// keeping 120 clear of each. The text top is the enlarge button's top.
static dialogue::FrontFrame frameOf(const frmDialFront2* f) {
    dialogue::FrontFrame fr;
    fr.area.x0 = f->Shape3->Left();
    fr.area.x1 = f->Shape3->Left() + f->Shape3->Width();
    fr.area.y0 = f->BGShape(0)->Top() + f->BGShape(0)->Height() + 120;
    fr.area.y1 = f->BGShape(1)->Top() - 120;
    fr.textTop = f->Command2->Top();
    fr.topBarHeight = f->BGShape(0)->Height();
    fr.bottomBarTop = f->BGShape(1)->Top();
    return fr;
}

std::vector<TilePlace> frmDialFront2::visibleTilePlaces(int n) const {
    return dialogue::DialogueFrontLayout(n, frameOf(this)).tiles;
}

// The panel is the whole frame area whatever the tile count.
Box frmDialFront2::tilePanelBox(int n) const {
    (void)n;
    const dialogue::FrontFrame fr = frameOf(this);
    return {fr.area.x0, fr.area.y0, fr.area.x1 - fr.area.x0, fr.area.y1 - fr.area.y0};
}

void frmDialFront2::setUpPreview() {
    // Runs at load after the tiles are placed, at scale 1.
    const dialogue::FrontLayout l = dialogue::DialogueFrontLayout(visibleTileCount(), frameOf(this));
    // When the layout places no text, Text1 keeps the place the constructor gave it.
    if (l.textPlaced) Text1->Move(l.text.left, l.text.top, l.text.width, l.text.height);
    // The strip follows the text's top and height, 60 in from the media bar's left.
    Label11->Move(Shape3->Left() + 60, Text1->Top(), Label11->Width(), Text1->Height());
    // Command2_Click's "-" restores this design size, multiplied by the scale.
    TextDesignHeight = Text1->Height();
    TextDesignWidth = Text1->Width();

    // The recording, the file name and the description share the media bar.
    Label6->setWidth(Shape3->Width() / 3);
    Text2->setLeft(Label6->Left() + Label6->Width() + 120);
    if (!DialogueSoundPath.isEmpty()) {
        MediaPlayer1->setEnabled(true);
        MediaPlayer1->setVisible(true);
        Text2->setWidth(MediaPlayer1->Left() - 120 - Text2->Left());
        MediaPlayer1->setFileName(DialogueSoundPath);
    } else {
        MediaPlayer1->setEnabled(false);
        MediaPlayer1->setVisible(false);
        Text2->setWidth(Shape3->Left() + Shape3->Width() - 120 - Text2->Left());
    }
    // Label6 is centred vertically in the bar.
    Label6->setTop(Shape3->Top() + (Shape3->Height() - Label6->Height()) / 2);
}

void frmDialFront2::relayoutPreview() {
    // Text1 and Label11 follow their layout records (the enlarged size too).
    Label11->ZOrder(0);
    Text1->ZOrder(0);
    Command2->ZOrder(0);
}

void frmDialFront2::setOwnCaptions() {
    Recorder->LoadTexts();
    Command4->setCaption(LabelText(275));
    // The match fronts' item count has no meaning here.
    Label6->setToolTipText(QByteArray());
    Text2->setToolTipText(QByteArray());
    Label5(0)->setToolTipText(QByteArray());
}

void frmDialFront2::stopSound() { MediaPlayer1->Stop(); }

DirectDecision frmDialFront2::directLaunchDecision() {
    const dialogue::DialogueDirect d =
        dialogue::DecideDialogueDirectLaunch(DirectActivityCode, tileOffered(dialogue::FindItTile));
    // A negative gapLevel leaves GapLevel as it stands.
    if (d.gapLevel >= 0) GapLevel = d.gapLevel;
    return d.decision;
}

bool frmDialFront2::loadActivity(const fronts::LaunchSettings& s, int tile) {
    // The word games launch through their kit, which knows who shows each.
    if (!wordgames::WordGameLaunchOf(s.form) || !Forms::hasType(QString::fromLatin1(s.form)))
        return FrontPage::loadActivity(s, tile);
    // Launching may close this page; the QPointer is null if it did, and then the tile is not
    // declined.
    QPointer<frmDialFront2> self(this);
    if (wordgames::LaunchWordGame(s.form, this)) return true;
    if (self) declineTile(tile);
    return false;
}

// "+" grows the text down to 210 above Command1 and across the media bar's width less 480, both
// scaled. "-" restores the design size times the scale. In both cases the new size is recorded in
// the tags, and the strip matches the text's height.
void frmDialFront2::Command2_Click() {
    const double s = LayoutScale;
    if (Command2->Caption() == "+") {
        Text1->setHeight(Command1->Top() - 210 * s - Text1->Top());
        Text1->setWidth(Shape3->Width() - 480 * s);
        Command2->setCaption("-");
    } else {
        Text1->setHeight(TextDesignHeight * s);
        Text1->setWidth(TextDesignWidth * s);
        Command2->setCaption("+");
    }
    Text1->Tag = SetTagSize(Text1->Tag, Text1->Width(), Text1->Height());
    Label11->setHeight(Text1->Height());
    Label11->Tag = SetTagHeight(Label11->Tag, Label11->Height());
    Label11->ZOrder(0);
    Text1->ZOrder(0);
    Command2->ZOrder(0);
}

void frmDialFront2::Command4_Click() {
    const QString ws = QStringLiteral("frmDialWS");
    // Without a worksheet form, the pupil gets a note and the page stays shown.
    if (!Forms::hasType(ws)) {
        ShowOwnMessageBox(this, NotAvailableYetNote, LabelText(275), "Okay");
        return;
    }
    stopSound();
    QPointer<frmDialFront2> self(this);
    // The page hides first. If the sheet cannot be got or is not loaded, the page shows again,
    // unless it was destroyed meanwhile.
    Hide();
    WorksheetAudience = "pupil";
    Form* sheet = nullptr;
    // Any exception from Forms::get counts as no sheet.
    try {
        sheet = Forms::get(ws);
    } catch (...) {
        sheet = nullptr;
    }
    if (sheet && sheet->isLoaded()) sheet->Show();
    else if (self && isLoaded()) Show();
}

void frmDialFront2::Form_Unload(int& cancel) {
    // The dialogue belongs to this page: it goes when the page closes.
    stopSound();
    DialogueLineCountA = 0;
    DialogueLineCountB = 0;
    GapLevel = 0;
    DialogueFindKeepOrder = 0;
    LineJumbleInstruction.clear();
    HalfLinesInstruction.clear();
    WordJumbleInstruction.clear();
    GapDialogueInstruction.clear();
    DialogueSoundPath.clear();
    DialogueSoundName.clear();
    DialogueFindInstruction.clear();
    // Element 0 of the find lists is left alone; only elements 1 upward are cleared.
    for (size_t i = 1; i < DialogueFindQuestions.size(); ++i) DialogueFindQuestions[i].clear();
    for (size_t i = 1; i < DialogueFindAnswers.size(); ++i) DialogueFindAnswers[i].clear();
    // The opened file name is cleared only in the special edition.
    if (IsSpecialEdition()) OpenedFileName.clear();
    // The base unload runs last, after the shared dialogue state is cleared.
    FrontPage::Form_Unload(cancel);
}
